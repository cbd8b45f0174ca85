#include "cli/signalcleanup.h"

#include <atomic>

// The part of the stop clean-up both systems share: whether a flash change is under way.
namespace vox::cli {
namespace {

std::atomic<int> flashChanges{0};

} // namespace

FlashChangeNotice::FlashChangeNotice()
{
    ++flashChanges;
}

FlashChangeNotice::~FlashChangeNotice()
{
    --flashChanges;
}

std::string StopNotice()
{
    return flashChanges.load() == 0 ? std::string() : std::string("\n") + DownloadStoppedText + "\n";
}

} // namespace vox::cli
