#pragma once

#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>

namespace vox {

// Time as the preview sees it. Preview workers wait only through their clock and are started
// by it, so that tests can run a whole preview in simulated time (SimulatedClock) while the
// programs use the steady clock (SteadyPreviewClock).
class PreviewClock
{
public:
    using Milliseconds = std::chrono::milliseconds;

    virtual ~PreviewClock() = default;

    // Time since an arbitrary start; never goes back.
    virtual Milliseconds now() const = 0;

    // Waits `duration`. Answers false, at once, when `stop` is requested before or during the wait.
    virtual bool sleepFor(Milliseconds duration, std::stop_token stop) = 0;

    // Runs `work` on a thread of its own; the thread is asked to stop and joined when the
    // returned object goes.
    virtual std::jthread startThread(std::function<void(std::stop_token)> work) = 0;
};

} // namespace vox
