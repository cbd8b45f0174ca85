#pragma once

#include "editor/preview/previewclock.h"

#include <condition_variable>
#include <list>
#include <mutex>

namespace vox {

// A clock whose time moves only when a test advances it, so that a preview of many seconds runs
// in a moment and the same way every time. The clock knows every thread it started: advance()
// wakes the sleepers in the order of their wake times and lets each run until it sleeps again or
// ends, before time moves on. Threads it did not start (the test's own) never sleep on it.
class SimulatedClock : public PreviewClock
{
public:
    Milliseconds now() const override;
    bool sleepFor(Milliseconds duration, std::stop_token stop) override;
    std::jthread startThread(std::function<void(std::stop_token)> work) override;

    // Moves time forward by `duration`, running every thread that wakes up on the way.
    void advance(Milliseconds duration);
    // Waits until every thread the clock started is asleep or has ended.
    void settle();

private:
    struct Sleeper
    {
        Milliseconds wakeTime;
        bool woken = false;
    };

    void waitUntilSettled(std::unique_lock<std::mutex> &lock);
    void threadEnded();

    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    Milliseconds m_now{0};
    int m_running = 0; // threads started here that are neither asleep nor ended
    std::list<Sleeper> m_sleepers;
};

} // namespace vox
