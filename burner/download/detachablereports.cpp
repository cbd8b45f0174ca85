#include "burner/download/detachablereports.h"

namespace qb {

void DetachableReports::detach()
{
    std::lock_guard guard(m_lock);
    m_sink = nullptr;
    m_messages = nullptr;
}

void DetachableReports::showMessage(const vox::Text &caption, const vox::Text &text, vox::MessageIcon icon)
{
    std::lock_guard guard(m_lock);
    if (m_messages)
        m_messages->showMessage(caption, text, icon);
}

void DetachableReports::progress(std::uint32_t done, std::uint32_t total)
{
    pass([&](DownloadSink &sink) { sink.progress(done, total); });
}

void DetachableReports::status(const DownloadStatus &status)
{
    pass([&](DownloadSink &sink) { sink.status(status); });
}

void DetachableReports::statusLine(const std::string &text)
{
    pass([&](DownloadSink &sink) { sink.statusLine(text); });
}

void DetachableReports::barPosition(int position)
{
    pass([&](DownloadSink &sink) { sink.barPosition(position); });
}

void DetachableReports::openAttempt(int attempt, int attempts)
{
    pass([&](DownloadSink &sink) { sink.openAttempt(attempt, attempts); });
}

void DetachableReports::eraseStarted(bool measured)
{
    pass([&](DownloadSink &sink) { sink.eraseStarted(measured); });
}

void DetachableReports::eraseFinished()
{
    pass([](DownloadSink &sink) { sink.eraseFinished(); });
}

void DetachableReports::windowTitle(const std::string &text)
{
    pass([&](DownloadSink &sink) { sink.windowTitle(text); });
}

void DetachableReports::label(const std::string &text)
{
    pass([&](DownloadSink &sink) { sink.label(text); });
}

} // namespace qb
