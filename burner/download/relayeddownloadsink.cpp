/*
 * Turns each report into a function that repeats the same call on whatever sink it is later given,
 * and passes it to relay(), which the derived class defines. Nothing here decides when, where or
 * whether the function runs.
 */
#include "burner/download/relayeddownloadsink.h"

namespace qb {

void RelayedDownloadSink::progress(std::uint32_t done, std::uint32_t total)
{
    relay([done, total](DownloadSink &sink) { sink.progress(done, total); });
}

void RelayedDownloadSink::status(const DownloadStatus &status)
{
    // The whole status is copied, because the function may run after the caller's object has
    // changed or gone. The texts below are copied for the same reason.
    relay([status](DownloadSink &sink) { sink.status(status); });
}

void RelayedDownloadSink::statusLine(const std::string &text)
{
    relay([text](DownloadSink &sink) { sink.statusLine(text); });
}

void RelayedDownloadSink::barPosition(int position)
{
    relay([position](DownloadSink &sink) { sink.barPosition(position); });
}

void RelayedDownloadSink::openAttempt(int attempt, int attempts)
{
    relay([attempt, attempts](DownloadSink &sink) { sink.openAttempt(attempt, attempts); });
}

void RelayedDownloadSink::eraseStarted(bool measured)
{
    relay([measured](DownloadSink &sink) { sink.eraseStarted(measured); });
}

void RelayedDownloadSink::eraseFinished()
{
    relay([](DownloadSink &sink) { sink.eraseFinished(); });
}

void RelayedDownloadSink::windowTitle(const std::string &text)
{
    relay([text](DownloadSink &sink) { sink.windowTitle(text); });
}

void RelayedDownloadSink::label(const std::string &text)
{
    relay([text](DownloadSink &sink) { sink.label(text); });
}

} // namespace qb
