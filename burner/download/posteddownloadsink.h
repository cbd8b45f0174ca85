#pragma once

#include "burner/download/downloadsink.h"

#include <QObject>

#include <functional>

namespace qb {

// Hands a worker's reports to a window: every call is posted to the window's thread and made
// there on `target`, in the order the worker made them. Never waits for the window.
class PostedDownloadSink : public DownloadSink
{
public:
    PostedDownloadSink(QObject *window, DownloadSink &target);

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
    void post(std::function<void(DownloadSink &)> call);

    QObject *m_window; // outlives the worker: the window waits for it before it goes
    DownloadSink &m_target;
};

} // namespace qb
