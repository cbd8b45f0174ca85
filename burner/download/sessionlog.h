#pragma once

#include "common/ownfile.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

namespace qb {

// QuickBurner's log: the sessions, the downloads and the driver's messages, one time-stamped line
// each, in the per-user state folder. It is appended to, never cut short at a start, and set
// aside as "quickburner.log.1" once it reaches 1 MiB. Each line is written whole with one call,
// so that two windows sharing it interleave whole lines. It is opened only as a regular file of
// its own (never through a link, never a FIFO). Lines may come from any thread. A log that
// cannot be written is skipped: it never stops a download.
class SessionLog
{
public:
    static constexpr std::uint64_t RotateAt = 1024 * 1024;

    // An empty path keeps no log.
    explicit SessionLog(const std::filesystem::path &file);

    // "quickburner.log" in $XDG_STATE_HOME/rk4500-speechkit (~/.local/state/rk4500-speechkit).
    static std::filesystem::path DefaultFile();
    // Where a full log is set aside: "quickburner.log.1".
    static std::filesystem::path PreviousFile(const std::filesystem::path &file);

    void append(const std::string &text);
    const std::filesystem::path &file() const { return m_file; }
    // Why the log is not kept ("it is a symbolic link …"); empty while it is.
    std::string problem() const;

private:
    bool openFile();
    void setAsideWhenFull();

    std::filesystem::path m_file;
    mutable std::mutex m_lock;
    vox::OwnFile m_stream;
    std::string m_problem;
};

} // namespace qb
