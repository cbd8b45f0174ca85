/*
 * Formats sound measurements as the text and JSON that vxtool shows. Both library reports first
 * measure every sound into one list of Figures and then print from it, so a sound that cannot be
 * measured keeps its place with a reason beside its name. The two describing functions measure
 * nothing: they word an edit plan that their caller has already made.
 */
#include "cli/soundfigures.h"

#include "editor/soundtools/librarysoundtools.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace vox::cli {
namespace {

// Keeps one decimal, so -16.04 with "LUFS" gives "-16.0 LUFS". A value that is not finite gives
// "-inf LUFS", as printf's own spelling of it would vary.
std::string Fixed(double value, const char *unit)
{
    if (!std::isfinite(value))
        return std::string("-inf ") + unit;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, unit);
    return text;
}

std::string Ms(std::int64_t ms) { return std::to_string(ms) + " ms"; }

// JSON has no number for infinity, so a level that is not finite becomes null.
nlohmann::json Decibels(double value) { return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(); }

// Each library sound's figures, or why its copy could not be measured.
struct Figures
{
    // When error is not empty the figures are not to be used; both reports test error first.
    std::string name;
    LibrarySoundFigures figures;
    std::string error;
};

std::vector<Figures> MeasureLibrary(const Workspace &workspace)
{
    std::vector<Figures> all;
    // The savings are worked out with the default settings, the same ones the reports quote as
    // threshold and pad.
    const SoundToolSettings defaults;
    for (int i = 0; i < workspace.soundLibrary.count(); ++i) {
        Figures one{workspace.soundLibrary.entryAt(i)->name, {}, {}};
        Text error;
        // An empty error marks success for every reader of the list, so a failure without a text
        // of its own needs the fallback wording.
        if (!MeasureLibrarySound(workspace, i, defaults, one.figures, error))
            one.error = error.empty() ? "cannot be measured" : error.english();
        all.push_back(std::move(one));
    }
    return all;
}

double TotalSaving(const std::vector<Figures> &all)
{
    // The sum stays fractional and is rounded once, when printed. Three sounds saving 0.4 bytes
    // each total 1.2 and show as 1, though each alone rounds to 0.
    double bytes = 0;
    for (const Figures &one : all)
        bytes += one.error.empty() ? one.figures.trimSavesBytes : 0;
    return bytes;
}

} // namespace

std::string DescribeEdit(const SoundEditPlan &plan)
{
    return Ms(plan.before.lengthMs()) + " -> " + Ms(plan.after.lengthMs()) + ", peak " +
           Fixed(plan.before.peakDb, "dBFS") + " -> " + Fixed(plan.after.peakDb, "dBFS") + ", loudness " +
           Fixed(plan.before.loudnessLufs, "LUFS") + " -> " + Fixed(plan.after.loudnessLufs, "LUFS");
}

std::string DescribeOutcome(const SoundEditPlan &plan, const SoundToolSettings &settings)
{
    if (plan.changes)
        return DescribeEdit(plan);
    // The reason is looked at only for a plan that changes nothing. A sound without silence to
    // trim gets the general wording below.
    switch (plan.leftAsIs) {
    case LeftAsIs::Silent:
        return "silent throughout, left as it is";
    case LeftAsIs::AtTarget:
        return "already within " + Fixed(kLevelToleranceLu, "LU") + " of " + Fixed(settings.targetLufs, "LUFS") +
               ", left as it is";
    case LeftAsIs::NoSilenceToTrim:
        break;
    }
    return "left as it is";
}

void PrintSoundFigures(const Workspace &workspace, std::ostream &out)
{
    const SoundToolSettings defaults;
    const std::vector<Figures> all = MeasureLibrary(workspace);
    out << "Sound figures (silence below " << Fixed(defaults.thresholdDb, "dBFS") << ")\n";
    for (const Figures &one : all) {
        out << "  " << one.name << ": ";
        if (!one.error.empty()) {
            out << one.error << '\n';
            continue;
        }
        const SoundMeasure &m = one.figures.measure;
        out << "leading silence " << Ms(m.leadingMs()) << ", trailing silence " << Ms(m.trailingMs()) << ", peak "
            << Fixed(m.peakDb, "dBFS") << ", loudness " << Fixed(m.loudnessLufs, "LUFS") << '\n';
    }
    out << "Trimming the silence (" << Ms(std::llround(defaults.padMs)) << " kept at each end) would save "
        << std::llround(TotalSaving(all)) << " bytes of flash\n";
}

nlohmann::json SoundFiguresJson(const Workspace &workspace)
{
    const std::vector<Figures> all = MeasureLibrary(workspace);
    // Made an array from the start, so that an empty library gives [] and not null.
    nlohmann::json sounds = nlohmann::json::array();
    for (const Figures &one : all) {
        if (!one.error.empty()) {
            // A failed sound has only these two keys; readers must look for "error" before using
            // the figures.
            sounds.push_back({{"name", one.name}, {"error", one.error}});
            continue;
        }
        const SoundMeasure &m = one.figures.measure;
        sounds.push_back({{"name", one.name},
                          {"leadingSilenceMs", m.leadingMs()},
                          {"trailingSilenceMs", m.trailingMs()},
                          {"peakDbfs", Decibels(m.peakDb)},
                          {"loudnessLufs", Decibels(m.loudnessLufs)},
                          {"trimSavesBytes", std::llround(one.figures.trimSavesBytes)}});
    }
    const SoundToolSettings defaults;
    return {{"silenceThresholdDbfs", defaults.thresholdDb},
            {"trimPadMs", defaults.padMs},
            {"sounds", sounds},
            {"trimSavesBytes", std::llround(TotalSaving(all))}};
}

} // namespace vox::cli
