#pragma once

#include "editor/soundtools/soundlevel.h"
#include "editor/soundtools/soundmeasure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vox {

class WavSound;

constexpr double kDefaultTrimPadMs = 10.0;

enum class SoundTool { Trim, Level };

struct SoundToolSettings
{
    double thresholdDb = kDefaultSilenceThresholdDb; // trim: what counts as silence
    double padMs = kDefaultTrimPadMs;                // trim: silence kept at each end
    double targetLufs = kDefaultTargetLufs;          // level
    double ceilingDb = kDefaultCeilingDb;            // level: highest peak
};

// The frames a trim keeps: the sound between its silent ends, with up to `padMs` of each end.
// A sound that is silent throughout is kept whole.
struct FrameRange
{
    std::size_t first = 0;
    std::size_t count = 0;
};
FrameRange TrimRange(const SoundMeasure &measure, double padMs);

// A trim or level worked out and not yet written: the new file and the figures before and after.
struct SoundEditPlan
{
    SoundTool tool = SoundTool::Trim;
    SoundMeasure before;
    SoundMeasure after;
    std::vector<std::uint8_t> bytes; // the new file, in the format of the old
    bool changes = false;            // false when the edit would leave the sound as it is
};

SoundEditPlan PlanSoundEdit(const WavSound &sound, SoundTool tool, const SoundToolSettings &settings);

} // namespace vox
