/*
 * Turns the callbacks of a running download into terminal output. Each callback takes m_lock and
 * updates the remembered texts or percentage; drawBar and endBarLine expect that lock to be held
 * already. On a terminal the operation is drawn beside the bar; otherwise status, statusLine and
 * openAttempt print it as a line. printFinalStatus comes last, because it prints the texts that
 * status and statusLine stored.
 */
#include "cli/downloadconsole.h"

#include "burner/download/statustext.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace vox::cli {

// Drops each carriage return, so a CR LF pair becomes a plain line break.
static std::string withNewlines(std::string text)
{
    std::string result;
    for (char c : text) {
        if (c != '\r')
            result += c;
    }
    return result;
}

DownloadConsole::DownloadConsole() : m_terminal(::isatty(STDERR_FILENO) == 1)
{
}

DownloadConsole::~DownloadConsole() = default;

// Redraws in place through the leading carriage return, and only when the percentage differs from
// the last one drawn. At 50 percent, 50 * 40 / 100 gives 20 filled cells and 20 dots.
void DownloadConsole::drawBar(int percent)
{
    if (!m_terminal || percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    constexpr int width = 40;
    const int filled = std::clamp(percent, 0, 100) * width / 100;
    std::cerr << "\r[" << std::string(filled, '#') << std::string(width - filled, '.') << "] " << percent << "% "
              << m_operation << "   " << std::flush;
    m_barShown = true;
}

void DownloadConsole::endBarLine()
{
    if (m_barShown)
        std::cerr << '\n';
    m_barShown = false;
    m_lastPercent = -1;
}

void DownloadConsole::progress(std::uint32_t done, std::uint32_t total)
{
    std::lock_guard guard(m_lock);
    drawBar(std::min(qb::ProgressPercent(done, total), 100));
}

void DownloadConsole::status(const qb::DownloadStatus &status)
{
    std::lock_guard guard(m_lock);
    m_statusText = qb::FormatStatus(status);
    const std::string operation = qb::StatusText::operationText(status.tail);
    if (operation == m_operation)
        return;
    m_operation = operation;
    if (!m_terminal)
        std::cerr << operation << '\n';
}

void DownloadConsole::statusLine(const std::string &text)
{
    std::lock_guard guard(m_lock);
    m_statusLine = text;
    // The read-back has no status of its own: the bar says what it is doing.
    if (text == qb::StatusLineVerifying && m_operation != "Verifying") {
        m_operation = "Verifying";
        if (!m_terminal)
            std::cerr << m_operation << '\n';
    }
}

void DownloadConsole::eraseStarted(bool measured)
{
    std::lock_guard guard(m_lock);
    // The notice is created once even if erasing is reported again: a second emplace would destroy
    // the first one, and the count StopNotice reads could drop to zero for a moment.
    if (!m_flashChange)
        m_flashChange.emplace();
    // The whole chip at once: no bar can say how far it is.
    if (!measured && m_terminal) {
        m_operation = "Erasing the whole chip (no progress to show)";
        // Forgetting the last percentage makes drawBar draw even if the bar already stood at 0.
        m_lastPercent = -1;
        drawBar(0);
    }
}

void DownloadConsole::openAttempt(int attempt, int attempts)
{
    std::lock_guard guard(m_lock);
    m_operation = qb::OpenAttemptText(attempt, attempts);
    if (m_terminal) {
        m_lastPercent = -1;
        drawBar(0);
    } else {
        std::cerr << m_operation << '\n';
    }
}

void DownloadConsole::endProgress()
{
    std::lock_guard guard(m_lock);
    endBarLine();
}

void DownloadConsole::downloadEnded()
{
    std::lock_guard guard(m_lock);
    m_flashChange.reset();
}

void DownloadConsole::printFinalStatus()
{
    std::lock_guard guard(m_lock);
    endBarLine();
    std::cout << withNewlines(m_statusText) << '\n' << m_statusLine << '\n';
}

} // namespace vox::cli
