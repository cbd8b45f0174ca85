#include "burner/download/sessionlog.h"

#include "common/pathtext.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace qb {

SessionLog::SessionLog(const std::filesystem::path &file) : m_file(file)
{
    if (m_file.empty())
        return;
    std::error_code ignored;
    std::filesystem::create_directories(m_file.parent_path(), ignored);
    m_stream.open(m_file, std::ios::out | std::ios::trunc);
}

std::filesystem::path SessionLog::DefaultFile()
{
    const std::string state = vox::Utf8Environment("XDG_STATE_HOME").value_or("");
    const std::filesystem::path folder = !state.empty() ? vox::PathFromUtf8(state)
                                                        : vox::PathFromUtf8(vox::Utf8Environment("HOME").value_or(".")) / ".local/state";
    return folder / "rk4500-speechkit" / "quickburner.log";
}

void SessionLog::append(const std::string &text)
{
    std::lock_guard guard(m_lock);
    if (!m_stream.is_open())
        return;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::string line = text;
    for (auto at = line.find("\r\n"); at != std::string::npos; at = line.find("\r\n", at))
        line.replace(at, 2, " | ");
    for (char &c : line)
        if (c == '\n')
            c = ' ';
    m_stream << stamp << "  " << line << '\n';
    m_stream.flush();
}

} // namespace qb
