#pragma once

#include "editor/preview/previewclock.h"

namespace vox {

// The real clock: std::chrono::steady_clock and real threads.
class SteadyPreviewClock : public PreviewClock
{
public:
    Milliseconds now() const override;
    bool sleepFor(Milliseconds duration, std::stop_token stop) override;
    std::jthread startThread(std::function<void(std::stop_token)> work) override;
};

} // namespace vox
