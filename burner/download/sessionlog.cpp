/*
 * Appends stamped single lines to a log file shared between processes, and moves the file aside
 * when it is full. A mutex orders the threads of one process, while the stream's file lock orders
 * the processes. Each append first makes sure that the stream still belongs to the file at the
 * log's path, then checks its size, then writes.
 */
#include "burner/download/sessionlog.h"

#include "common/pathtext.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace qb {

SessionLog::SessionLog(const std::filesystem::path &file) : m_file(file)
{
    if (m_file.empty())
        return;
    // An error here is dropped: a folder that could not be made shows up as a failed open below.
    std::error_code ignored;
    std::filesystem::create_directories(m_file.parent_path(), ignored);
    std::lock_guard guard(m_lock);
    if (!openFile())
        std::fprintf(stderr, "QuickBurner: no log is kept in %s: %s\n", vox::Utf8FromPath(m_file).c_str(),
                     m_problem.c_str());
}

std::filesystem::path SessionLog::DefaultFile()
{
    // An empty variable counts as unset.
    const std::string state = vox::Utf8Environment("XDG_STATE_HOME").value_or("");
    const std::filesystem::path folder = !state.empty() ? vox::PathFromUtf8(state)
                                                        : vox::PathFromUtf8(vox::Utf8Environment("HOME").value_or(".")) / ".local/state";
    return folder / "rk4500-speechkit" / "quickburner.log";
}

std::filesystem::path SessionLog::PreviousFile(const std::filesystem::path &file)
{
    std::filesystem::path previous = file;
    // `+=` extends the file name itself, where `/=` would add a path component.
    previous += ".1";
    return previous;
}

std::string SessionLog::problem() const
{
    std::lock_guard guard(m_lock);
    return m_problem;
}

// Called with m_lock held, since it changes m_stream and m_problem.
bool SessionLog::openFile()
{
    vox::Text reason;
    if (m_stream.open(m_file, vox::OwnFile::Mode::Append, reason)) {
        m_problem.clear();
        return true;
    }
    m_problem = reason.english();
    return false;
}

// Under the file's lock, so that of two windows only one sets the full file aside; the other
// finds its file renamed and opens the new one.
void SessionLog::setAsideWhenFull()
{
    // Another process has renamed the file, so the stream now points at the old one.
    if (m_stream.isOpen() && !m_stream.isAt(m_file))
        openFile();
    if (!m_stream.isOpen() || m_stream.size() < RotateAt || !m_stream.lock())
        return;
    // Checked again under the lock: another process may have renamed the file since the first
    // check, and a second rename would replace the full old log with the new one.
    if (m_stream.isAt(m_file)) {
        std::error_code ignored;
        std::filesystem::rename(m_file, PreviousFile(m_file), ignored);
    }
    m_stream.unlock();
    openFile();
}

static std::string timeStamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    return stamp;
}

void SessionLog::append(const std::string &text)
{
    std::lock_guard guard(m_lock);
    if (m_file.empty())
        return;
    setAsideWhenFull();
    if (!m_stream.isOpen())
        return;
    std::string line = text;
    // Pairs go first, or each would become two spaces: "a\r\nb" gives "a | b", a lone "\n" one
    // space.
    for (auto at = line.find("\r\n"); at != std::string::npos; at = line.find("\r\n", at))
        line.replace(at, 2, " | ");
    for (char &c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    // The process number tells two windows' lines apart.
    m_stream.append(timeStamp() + " [" + std::to_string(getpid()) + "]  " + line + '\n');
}

} // namespace qb
