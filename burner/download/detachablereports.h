#pragma once

#include "burner/download/downloadsink.h"
#include "common/userport.h"

#include <mutex>

namespace qb {

// A worker's reports on their way to a window: passed on until the window lets the worker go
// (a programmer call that does not return), then dropped, so that a worker left to finish on
// its own never reaches a window that is gone. Any thread may call it.
class DetachableReports : public DownloadSink, public vox::MessageSink
{
public:
    DetachableReports(DownloadSink &sink, vox::MessageSink &messages) : m_sink(&sink), m_messages(&messages) {}

    // From now on nothing is passed on; waits for a report being passed on now.
    void detach();

    void showMessage(const vox::Text &caption, const vox::Text &text, vox::MessageIcon icon) override;
    void progress(std::uint32_t done, std::uint32_t total) override;
    void status(const DownloadStatus &status) override;
    void statusLine(const std::string &text) override;
    void barPosition(int position) override;
    void openAttempt(int attempt, int attempts) override;
    void eraseStarted(bool measured) override;
    void eraseFinished() override;
    void windowTitle(const std::string &text) override;
    void label(const std::string &text) override;

private:
    template <typename Call>
    void pass(Call call)
    {
        std::lock_guard guard(m_lock);
        if (m_sink)
            call(*m_sink);
    }

    std::mutex m_lock;
    DownloadSink *m_sink;
    vox::MessageSink *m_messages;
};

} // namespace qb
