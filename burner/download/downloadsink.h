#pragma once

#include "burner/download/statustext.h"

#include <cstdint>
#include <string>

namespace qb {

// Where a download worker reports. Every call comes from the worker thread and must return
// without waiting for the user-interface thread: a window posts what it receives.
class DownloadSink
{
public:
    virtual ~DownloadSink() = default;

    // The (done, total) progress notification.
    virtual void progress(std::uint32_t done, std::uint32_t total) = 0;

    // The main window's status text (as values: FormatStatus makes the text), status line and a
    // direct bar position.
    virtual void status(const DownloadStatus &) {}
    virtual void statusLine(const std::string &) {}
    virtual void barPosition(int) {}

    // The programmer did not open at the first try: `attempt` of `attempts` begins.
    virtual void openAttempt(int, int) {}

    // The erase runs between these two. `measured`: it reports its progress block by block;
    // otherwise (the whole chip at once) nothing tells how far it is.
    virtual void eraseStarted(bool /*measured*/) {}
    virtual void eraseFinished() {}

    // The progress dialog's title and label text.
    virtual void windowTitle(const std::string &) {}
    virtual void label(const std::string &) {}
};

} // namespace qb
