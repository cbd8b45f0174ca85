/*
 * Simulated time and the threads that sleep on it share one mutex, one condition variable and the
 * count m_running. A thread that falls asleep or ends lowers the count; at zero settle() returns
 * and advance() may move time to the next wake time. Waking a sleeper raises the count again, so
 * time stands still while it works.
 */
#include "editor/preview/simulatedclock.h"

#include <algorithm>

namespace vox {

PreviewClock::Milliseconds SimulatedClock::now() const
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

bool SimulatedClock::sleepFor(Milliseconds duration, std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    // A list iterator stays valid while other threads add and erase their own sleepers.
    const auto sleeper = m_sleepers.insert(m_sleepers.end(), Sleeper{m_now + duration});
    --m_running;
    m_changed.notify_all();
    // advance() counts a sleeper it wakes as running again; a sleeper that a stop request wakes
    // counts itself.
    m_changed.wait(lock, stop, [&] { return sleeper->woken; });
    if (!sleeper->woken)
        ++m_running;
    m_sleepers.erase(sleeper);
    return !stop.stop_requested();
}

std::jthread SimulatedClock::startThread(std::function<void(std::stop_token)> work)
{
    {
        std::lock_guard lock(m_mutex);
        ++m_running; // before the thread exists, so that a settle() right after waits for it
    }
    // The thread uses the clock until it ends, so the clock must outlive it.
    return std::jthread([this, work = std::move(work)](std::stop_token stop) {
        work(stop);
        threadEnded();
    });
}

void SimulatedClock::threadEnded()
{
    std::lock_guard lock(m_mutex);
    --m_running;
    m_changed.notify_all();
}

void SimulatedClock::waitUntilSettled(std::unique_lock<std::mutex> &lock)
{
    m_changed.wait(lock, [this] { return m_running == 0; });
}

void SimulatedClock::settle()
{
    std::unique_lock lock(m_mutex);
    waitUntilSettled(lock);
}

void SimulatedClock::advance(Milliseconds duration)
{
    std::unique_lock lock(m_mutex);
    const Milliseconds target = m_now + duration;
    // From 0 with sleepers due at 30 and 50, advance(100) stops at 30, 50 and 100.
    for (;;) {
        waitUntilSettled(lock);
        Milliseconds next = target;
        for (const Sleeper &sleeper : m_sleepers)
            if (!sleeper.woken)
                next = std::min(next, sleeper.wakeTime);
        m_now = next;
        bool wokeAny = false;
        for (Sleeper &sleeper : m_sleepers) {
            if (!sleeper.woken && sleeper.wakeTime <= m_now) {
                sleeper.woken = true;
                // Counted before the thread gets the lock, or the next waitUntilSettled() would
                // pass at once.
                ++m_running;
                wokeAny = true;
            }
        }
        // A thread woken exactly at the target still gets a round to settle.
        if (!wokeAny && m_now == target)
            break;
        m_changed.notify_all();
    }
}

} // namespace vox
