/*
 * Turns SIGTERM and SIGHUP into a normal close of the window: the handler writes to a socket pair,
 * whose other end wakes a notifier in the event loop. On Windows the class does nothing.
 */
#include "common/qt/closeonsignals.h"

#include <QSocketNotifier>
#include <QWidget>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace vox {

#ifndef _WIN32
namespace {

int g_wakeUp[2] = {-1, -1}; // [0] the window thread reads, [1] the handler writes

void WakeWindow(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeUp[1], &byte, 1);
}

} // namespace

CloseOnSignals::CloseOnSignals(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // The pair is shared by the process: while one object holds it, a further one stays without a
    // notifier and its destructor touches nothing.
    if (g_wakeUp[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wakeUp) != 0)
        return;
    m_notifier = new QSocketNotifier(g_wakeUp[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Empties the socket; being non-blocking, it ends the loop instead of hanging the window.
        while (::read(g_wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        m_window->close();
    });
    struct sigaction action {};
    action.sa_handler = WakeWindow;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

CloseOnSignals::~CloseOnSignals()
{
    if (!m_notifier)
        return;
    // Handlers go first, so that no later signal writes to a closed descriptor.
    for (int signal : {SIGTERM, SIGHUP})
        ::signal(signal, SIG_DFL);
    ::close(g_wakeUp[0]);
    ::close(g_wakeUp[1]);
    g_wakeUp[0] = g_wakeUp[1] = -1;
}
#else
CloseOnSignals::CloseOnSignals(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

CloseOnSignals::~CloseOnSignals() = default;
#endif

} // namespace vox
