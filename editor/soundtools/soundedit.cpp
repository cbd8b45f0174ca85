#include "editor/soundtools/soundedit.h"

#include "editor/soundtools/wavsound.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vox {
namespace {

SoundEditPlan PlanTrim(const WavSound &sound, const SoundToolSettings &settings, SoundEditPlan plan)
{
    const FrameRange keep = TrimRange(plan.before, settings.padMs);
    plan.changes = keep.count != plan.before.frames;
    plan.bytes = plan.changes ? sound.withFrames(keep.first, keep.count) : sound.bytes();
    return plan;
}

SoundEditPlan PlanLevel(const WavSound &sound, const SoundToolSettings &settings, SoundEditPlan plan)
{
    plan.changes = std::isfinite(plan.before.loudnessLufs);
    plan.bytes = plan.changes ? sound.withSamples(LevelSamples(sound.samples(), sound.channels(), sound.sampleRate(),
                                                               plan.before.loudnessLufs, settings.targetLufs,
                                                               settings.ceilingDb))
                              : sound.bytes();
    return plan;
}

} // namespace

FrameRange TrimRange(const SoundMeasure &measure, double padMs)
{
    if (measure.silent())
        return {0, measure.frames};
    const auto pad = static_cast<std::size_t>(std::llround(std::max(0.0, padMs) * measure.sampleRate / 1000.0));
    const std::size_t first = measure.leadingFrames - std::min(pad, measure.leadingFrames);
    const std::size_t end = measure.frames - measure.trailingFrames + std::min(pad, measure.trailingFrames);
    return {first, end - first};
}

SoundEditPlan PlanSoundEdit(const WavSound &sound, SoundTool tool, const SoundToolSettings &settings)
{
    SoundEditPlan plan;
    plan.tool = tool;
    plan.before = MeasureSound(sound, settings.thresholdDb);
    plan = tool == SoundTool::Trim ? PlanTrim(sound, settings, std::move(plan))
                                   : PlanLevel(sound, settings, std::move(plan));
    WavSound edited;
    Text ignored; // the bytes come from a sound that parsed, with its layout kept
    plan.after = WavSound::Parse(plan.bytes, edited, ignored) ? MeasureSound(edited, settings.thresholdDb) : plan.before;
    return plan;
}

} // namespace vox
