#pragma once

#include "burner/download/downloadsink.h"
#include "cli/signalcleanup.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace vox::cli {

// The download window on a terminal: a text progress bar on standard error (only when it is a
// terminal), the operation status as it changes, and the final status text on standard output.
class DownloadConsole : public qb::DownloadSink
{
public:
    DownloadConsole();
    ~DownloadConsole() override;

    void progress(std::uint32_t done, std::uint32_t total) override;
    void status(const qb::DownloadStatus &status) override;
    void statusLine(const std::string &text) override;
    void eraseStarted(bool measured) override;
    // "Opening the programmer: try 2 of 20", so that waiting for an absent programmer shows.
    void openAttempt(int attempt, int attempts) override;

    // Ends the progress bar's line (after a flash command's reading).
    void endProgress();

    // The worker has closed the programmer: a stop signal no longer leaves the flash half done.
    void downloadEnded();
    void printFinalStatus();

private:
    void drawBar(int percent);
    void endBarLine();
    bool m_terminal;
    std::mutex m_lock;
    std::string m_statusText;
    std::string m_statusLine;
    std::string m_operation;
    bool m_barShown = false;
    int m_lastPercent = -1;

    // From the erase to the end of the download.
    std::optional<FlashChangeNotice> m_flashChange;
};

} // namespace vox::cli
