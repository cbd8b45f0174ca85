#include "cli/signalcleanup.h"

#include <atomic>
#include <cstdio>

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

void TellStopNotice()
{
    const std::string line = StopNotice();
    if (line.empty())
        return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace vox::cli
