#pragma once

#include "common/savefile.h"
#include "common/text.h"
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

// Why an edit leaves a sound as it is.
enum class LeftAsIs
{
    NoSilenceToTrim, // its silent ends are no longer than the pad
    Silent,          // silent throughout: a trim would leave nothing, a level has nothing to raise
    AtTarget,        // already within kLevelToleranceLu of the target, its peaks below the ceiling
};

// A trim or level worked out and not yet written: the figures before and after, and the new file.
struct SoundEditPlan
{
    SoundTool tool = SoundTool::Trim;
    SoundMeasure before;
    SoundMeasure after;
    // The new file, in the format of the old, handed over block by block from the sound's file
    // (which must not change meanwhile).
    SaveFile::BlockWriter bytes;
    bool changes = false; // false when the edit would leave the sound as it is
    LeftAsIs leftAsIs = LeftAsIs::NoSilenceToTrim; // why, when it would
};

// Reads the sound (in blocks, a few times) to work the edit out; false with `error` set when its
// file cannot be read.
bool PlanSoundEdit(const WavSound &sound, SoundTool tool, const SoundToolSettings &settings, SoundEditPlan &plan,
                   Text &error);

} // namespace vox
