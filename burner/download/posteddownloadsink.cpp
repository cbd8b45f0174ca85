#include "burner/download/posteddownloadsink.h"

#include "common/qt/postcall.h"

namespace qb {

PostedDownloadSink::PostedDownloadSink(QObject *window, DownloadSink &target) : m_window(window), m_target(target)
{
}

void PostedDownloadSink::post(std::function<void(DownloadSink &)> call)
{
    DownloadSink &target = m_target;
    vox::PostCall(m_window, [&target, call = std::move(call)] { call(target); });
}

void PostedDownloadSink::progress(std::uint32_t done, std::uint32_t total)
{
    post([done, total](DownloadSink &sink) { sink.progress(done, total); });
}

void PostedDownloadSink::status(const DownloadStatus &status)
{
    post([status](DownloadSink &sink) { sink.status(status); });
}

void PostedDownloadSink::statusLine(const std::string &text)
{
    post([text](DownloadSink &sink) { sink.statusLine(text); });
}

void PostedDownloadSink::barPosition(int position)
{
    post([position](DownloadSink &sink) { sink.barPosition(position); });
}

void PostedDownloadSink::openAttempt(int attempt, int attempts)
{
    post([attempt, attempts](DownloadSink &sink) { sink.openAttempt(attempt, attempts); });
}

void PostedDownloadSink::eraseStarted(bool measured)
{
    post([measured](DownloadSink &sink) { sink.eraseStarted(measured); });
}

void PostedDownloadSink::eraseFinished()
{
    post([](DownloadSink &sink) { sink.eraseFinished(); });
}

void PostedDownloadSink::windowTitle(const std::string &text)
{
    post([text](DownloadSink &sink) { sink.windowTitle(text); });
}

void PostedDownloadSink::label(const std::string &text)
{
    post([text](DownloadSink &sink) { sink.label(text); });
}

} // namespace qb
