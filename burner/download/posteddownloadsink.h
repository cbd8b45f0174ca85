#pragma once

#include "burner/download/relayeddownloadsink.h"

#include <QObject>

#include <functional>

namespace qb {

// Hands a worker's reports to a window: every call is posted to the window's thread and made
// there on `target`, in the order the worker made them. Never waits for the window.
class PostedDownloadSink : public RelayedDownloadSink
{
public:
    PostedDownloadSink(QObject *window, DownloadSink &target);

protected:
    void relay(std::function<void(DownloadSink &)> call) override;

private:
    QObject *m_window; // outlives the worker, or the worker's reports are cut off first
    DownloadSink &m_target;
};

} // namespace qb
