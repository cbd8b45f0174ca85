#include "cli/signalcleanup.h"

#include "common/temporaryfiles.h"

#include <csignal>
#include <pthread.h>
#include <thread>

namespace vox::cli {
namespace {

sigset_t StopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    return signals;
}

// Runs on a thread of its own, so the cleanup is ordinary code and not a signal handler.
void WaitForStopSignal(sigset_t signals)
{
    int received = 0;
    while (sigwait(&signals, &received) != 0) {
    }
    TellStopNotice();
    TemporaryFiles::removeAllForGood();
    std::signal(received, SIG_DFL);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, received);
    pthread_sigmask(SIG_UNBLOCK, &just, nullptr);
    std::raise(received); // ends the program with the signal's own status
}

} // namespace

void InstallSignalCleanup()
{
    std::signal(SIGXFSZ, SIG_IGN);
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread(WaitForStopSignal, signals).detach();
}

} // namespace vox::cli
