/*
 * Works out a trim or a level without writing it. The sound is measured first, then the tool
 * decides whether there is anything to do, and the new sound data is described as a function that
 * produces it block by block. That function runs once during planning, to measure the result, and
 * again whenever the plan's bytes are written. Nothing edited is held whole in memory, which is
 * why the source file has to stay unchanged until then.
 */
#include "editor/soundtools/soundedit.h"

#include "editor/soundtools/wavsound.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vox {
namespace {

// The sound data of an edited sound, handed over block by block in the sound's format.
struct EditedData
{
    // Bytes that `write` will hand over; needed beforehand for the new file and for the frame
    // count the meter expects.
    std::uint64_t size = 0;
    SaveFile::BlockWriter write;
};

EditedData TrimmedData(const WavSound &sound, FrameRange keep)
{
    // The lambda captures the sound by value, because the plan that ends up holding it outlives
    // the caller's WavSound.
    return {std::uint64_t(keep.count) * sound.format().blockAlign,
            [sound, keep](const SaveFile::ByteSink &sink, Text &error) {
                return sound.readFrames(keep.first, keep.count, sink, error);
            }};
}

EditedData LevelledData(const WavSound &sound, const SoundMeasure &measure, double gainDb, double ceilingDb)
{
    return {std::uint64_t(sound.frameCount()) * sound.format().blockAlign,
            [sound, measure, gainDb, ceilingDb](const SaveFile::ByteSink &sink, Text &error) {
                std::vector<std::uint8_t> data;
                // The sample callback cannot stop the reading, so once the sink refuses a block
                // the rest is still read but no longer handed on, and the refusal is reported at
                // the end.
                bool taken = true;
                const bool read = LevelledSamples(sound, measure, gainDb, ceilingDb, [&](std::span<const double> samples) {
                    EncodeSamples(samples, sound.format(), data);
                    taken = taken && sink(data);
                }, error);
                return read && taken;
            }};
}

// Plans the sound with `data` in place of its own: the new file and its figures, measured on the
// data as it will be written.
bool PlanEdited(const WavSound &sound, const EditedData &data, const SoundToolSettings &settings, SoundEditPlan &plan,
                Text &error)
{
    SoundMeter meter(sound.channels(), sound.sampleRate(), settings.thresholdDb, data.size / sound.format().blockAlign);
    std::vector<float> samples;
    const bool measured = data.write([&](std::span<const std::uint8_t> block) {
        // The encoded bytes are decoded again, so the figures include what the sound's format does
        // to the samples, such as rounding.
        DecodeSamples(block, sound.format(), samples);
        meter.add(samples);
        return true;
    }, error);
    if (!measured)
        return false;
    plan.after = meter.result();
    plan.changes = true;
    plan.bytes = [sound, data](const SaveFile::ByteSink &sink, Text &writeError) {
        return sound.writeWithData(data.size, data.write, sink, writeError);
    };
    return true;
}

// A plan that leaves the sound as it is; its file, if written all the same, is the sound whole.
void PlanLeftAsIs(const WavSound &sound, LeftAsIs why, SoundEditPlan &plan)
{
    // The full range goes through the same path as a trim, so `bytes` can be called whether or not
    // the plan changes anything.
    const EditedData whole = TrimmedData(sound, {0, sound.frameCount()});
    plan.after = plan.before;
    plan.changes = false;
    plan.leftAsIs = why;
    plan.bytes = [sound, whole](const SaveFile::ByteSink &sink, Text &error) {
        return sound.writeWithData(whole.size, whole.write, sink, error);
    };
}

bool PlanTrim(const WavSound &sound, const SoundToolSettings &settings, SoundEditPlan &plan, Text &error)
{
    const FrameRange keep = TrimRange(plan.before, settings.padMs);
    // TrimRange also returns the full range for a silent sound, so silence is asked about
    // separately to give the right reason.
    if (plan.before.silent() || keep.count == plan.before.frames) {
        PlanLeftAsIs(sound, plan.before.silent() ? LeftAsIs::Silent : LeftAsIs::NoSilenceToTrim, plan);
        return true;
    }
    return PlanEdited(sound, TrimmedData(sound, keep), settings, plan, error);
}

bool PlanLevel(const WavSound &sound, const SoundToolSettings &settings, SoundEditPlan &plan, Text &error)
{
    const SoundMeasure &before = plan.before;
    if (!std::isfinite(before.loudnessLufs)) {
        PlanLeftAsIs(sound, LeftAsIs::Silent, plan);
        return true;
    }
    // Both conditions must hold. With a target of -16 and a ceiling of -1, a sound at -15.95 LUFS
    // whose peak is -0.5 dB is still processed, to bring the peak down.
    if (std::fabs(before.loudnessLufs - settings.targetLufs) <= kLevelToleranceLu && before.peakDb <= settings.ceilingDb) {
        PlanLeftAsIs(sound, LeftAsIs::AtTarget, plan);
        return true;
    }
    double gainDb = 0;
    // The && matters: LevelGainDb must have set gainDb before LevelledData copies it into its
    // lambda.
    return LevelGainDb(sound, before, settings.targetLufs, settings.ceilingDb, gainDb, error) &&
           PlanEdited(sound, LevelledData(sound, before, gainDb, settings.ceilingDb), settings, plan, error);
}

} // namespace

FrameRange TrimRange(const SoundMeasure &measure, double padMs)
{
    if (measure.silent())
        return {0, measure.frames};
    // A negative pad counts as none. 10 ms at 44100 Hz are 441 frames.
    const auto pad = static_cast<std::size_t>(std::llround(std::max(0.0, padMs) * measure.sampleRate / 1000.0));
    // The pad is capped by the silence there is, which also keeps the unsigned subtraction from
    // wrapping. Of 10000 frames with 1000 leading, 200 trailing and a pad of 441, first is 559,
    // end is 10000 and 9441 frames are kept.
    const std::size_t first = measure.leadingFrames - std::min(pad, measure.leadingFrames);
    const std::size_t end = measure.frames - measure.trailingFrames + std::min(pad, measure.trailingFrames);
    return {first, end - first};
}

bool PlanSoundEdit(const WavSound &sound, SoundTool tool, const SoundToolSettings &settings, SoundEditPlan &plan,
                   Text &error)
{
    // Starts from a fresh plan, so nothing of an earlier one passed in by the caller survives.
    plan = SoundEditPlan();
    plan.tool = tool;
    if (!MeasureSound(sound, settings.thresholdDb, plan.before, error))
        return false;
    return tool == SoundTool::Trim ? PlanTrim(sound, settings, plan, error) : PlanLevel(sound, settings, plan, error);
}

} // namespace vox
