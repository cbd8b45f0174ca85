#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

namespace qb {

// The log of one QuickBurner session: the driver's and the downloads' messages, one time-stamped
// line each, in the per-user state folder. Each session starts it afresh, so it never grows
// beyond one session. Lines may come from any thread. A log that cannot be written is skipped:
// it never stops a download.
class SessionLog
{
public:
    // An empty path keeps no log.
    explicit SessionLog(const std::filesystem::path &file);

    // "quickburner.log" in $XDG_STATE_HOME/rk4500-speechkit (~/.local/state/rk4500-speechkit).
    static std::filesystem::path DefaultFile();

    void append(const std::string &text);
    const std::filesystem::path &file() const { return m_file; }

private:
    std::filesystem::path m_file;
    std::mutex m_lock;
    std::ofstream m_stream;
};

} // namespace qb
