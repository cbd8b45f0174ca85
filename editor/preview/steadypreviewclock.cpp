#include "editor/preview/steadypreviewclock.h"

#include <condition_variable>
#include <mutex>

namespace vox {

PreviewClock::Milliseconds SteadyPreviewClock::now() const
{
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

bool SteadyPreviewClock::sleepFor(Milliseconds duration, std::stop_token stop)
{
    // A wait that a stop request cuts short, so that closing the editor never waits out a sleep.
    std::mutex mutex;
    std::condition_variable_any wakeUp;
    std::unique_lock lock(mutex);
    wakeUp.wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

std::jthread SteadyPreviewClock::startThread(std::function<void(std::stop_token)> work)
{
    return std::jthread(std::move(work));
}

} // namespace vox
