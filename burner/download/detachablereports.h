#pragma once

#include "burner/download/relayeddownloadsink.h"
#include "common/userport.h"

#include <mutex>

namespace qb {

// A worker's reports on their way to a window: passed on until the window lets the worker go
// (a programmer call that does not return), then dropped, so that a worker left to finish on
// its own never reaches a window that is gone. Any thread may call it.
class DetachableReports : public RelayedDownloadSink, public vox::MessageSink
{
public:
    DetachableReports(DownloadSink &sink, vox::MessageSink &messages) : m_sink(&sink), m_messages(&messages) {}

    // From now on nothing is passed on; waits for a report being passed on now.
    void detach();

    void showMessage(const vox::Text &caption, const vox::Text &text, vox::MessageIcon icon) override;

protected:
    void relay(std::function<void(DownloadSink &)> call) override;

private:
    std::mutex m_lock;
    DownloadSink *m_sink;
    vox::MessageSink *m_messages;
};

} // namespace qb
