#pragma once

#include "burner/download/downloadsink.h"
#include "burner/download/flashchoice.h"
#include "cli/signalcleanup.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace vox::cli {

// The download window on a terminal: a text progress bar on standard error (only when it is a
// terminal), the operation status as it changes, and the final status text on standard output.
class DownloadConsole : public qb::DownloadSink
{
public:
    explicit DownloadConsole(qb::FlashChoice flash);
    ~DownloadConsole() override;

    void progress(std::uint32_t done, std::uint32_t total) override;
    void status(const qb::DownloadStatus &status) override;
    void statusLine(const std::string &text) override;
    void eraseStarted() override;
    void eraseFinished() override;

    // The worker has closed the programmer: a stop signal no longer leaves the flash half done.
    void downloadEnded();
    void printFinalStatus();

private:
    void drawBar(int percent);
    void endBarLine();
    void tickErase(int periodMs);

    qb::FlashChoice m_flash;
    bool m_terminal;
    std::mutex m_lock;
    std::string m_statusText;
    std::string m_statusLine;
    std::string m_operation;
    bool m_barShown = false;
    int m_lastPercent = -1;

    // Like the window's erase timer: one percent per tick while the chip erases.
    std::thread m_eraseTicker;
    std::condition_variable m_eraseDone;
    bool m_erasing = false;

    // From the erase to the end of the download.
    std::optional<FlashChangeNotice> m_flashChange;
};

} // namespace vox::cli
