/*
 * Adds the trim and level commands to vxtool. Parsing fills a SoundToolRun, and the command's
 * callback then hands it to RunSoundTool, which opens the project for writing, settles which
 * sounds are meant, plans and applies the edit to each within one change, and saves the project.
 * The two commands differ only in the tool they pass and the settings they offer as options.
 */
#include "cli/commands.h"
#include "cli/existingfile.h"
#include "cli/projectsession.h"
#include "cli/refusal.h"
#include "cli/soundfigures.h"
#include "editor/soundtools/librarysoundtools.h"
#include "editor/soundtools/soundmeasure.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace vox::cli {
namespace {

struct SoundToolRun
{
    // Holds the parsed command line; a setting without an option in the command keeps its default.
    std::string projectFile;
    std::vector<std::string> names;
    bool all = false;
    SoundToolSettings settings;
};

// The library positions the run names, in library order for --all.
bool ChosenSounds(const Workspace &workspace, const SoundToolRun &run, std::vector<int> &indexes)
{
    // True when both or neither were given: with --all and a name both sides are true, with
    // neither both are false. Exactly one way of choosing is accepted.
    if (run.all == !run.names.empty()) {
        refuse("name the library sounds, or give --all");
        return false;
    }
    if (run.all) {
        for (int i = 0; i < workspace.soundLibrary.count(); ++i)
            indexes.push_back(i);
        return true;
    }
    // One unknown name refuses the whole run, before any sound has been touched.
    for (const std::string &name : run.names) {
        const int index = LibraryIndexOf(workspace.soundLibrary, name);
        if (index < 0) {
            refuse("\"" + name + "\" is not a sound of the library");
            return false;
        }
        indexes.push_back(index);
    }
    return true;
}

// Returns the exit code: 0 when every sound was handled and the project saved, otherwise 1.
int RunSoundTool(const SoundToolRun &run, SoundTool tool)
{
    // Without a loudness meter every sound would look silent and be left as it is.
    if (tool == SoundTool::Level && !LoudnessMeasured())
        return refuse("Levelling needs libebur128, which this build leaves out: no sound was changed.");
    ProjectSession session;
    // The exclusive lock is taken before the library is read, so the positions found below stay
    // valid against other programs that take this lock.
    if (!session.open(run.projectFile, LockMode::Exclusive))
        return 1;
    std::vector<int> indexes;
    if (!ChosenSounds(session.workspace(), run, indexes))
        return 1;
    // The change must be told beforehand which sounds it puts at risk, so the names are collected
    // before it starts.
    std::vector<std::string> names;
    for (int index : indexes)
        names.push_back(session.workspace().soundLibrary.entryAt(index)->name);
    LibrarySoundTools tools(session.workspace());
    int exitCode = 0;
    // One step for every sound: a run stopped part-way leaves copies the next run puts back.
    const bool changed = session.change(names, [&] {
        for (int index : indexes) {
            const std::string name = session.workspace().soundLibrary.entryAt(index)->name;
            SoundEditPlan plan;
            Text error;
            // Apply runs only for a plan that changes something; a sound already as wanted is just
            // reported. Either failure leaves its reason in error.
            if (!tools.Plan(index, tool, run.settings, plan, error) ||
                (plan.changes && !tools.Apply(index, plan, error))) {
                // One failing sound does not stop the others: the loop goes on, and the exit code
                // stays 1 even if all later sounds succeed.
                exitCode = refuse(error);
                continue;
            }
            std::cout << name << ": " << DescribeOutcome(plan, run.settings) << '\n';
        }
    });
    // Saving is tried only when the change happened, and also after some sounds failed, so that
    // the successful edits are kept.
    return changed && session.save() ? exitCode : 1;
}

// The options are bound to the fields of run by reference, so run must live until the command line
// has been parsed.
CLI::App *AddSoundToolCommand(CLI::App &app, const char *name, const char *description, SoundToolRun &run)
{
    CLI::App *command = app.add_subcommand(name, description);
    command->add_option("project", run.projectFile, "the project file")->required()->check(ExistingFile());
    command->add_option("names", run.names, "library sound names");
    command->add_flag("--all", run.all, "every sound of the library");
    return command;
}

} // namespace

void RegisterSoundToolCommands(CLI::App &app, int &exitCode)
{
    // Static because parsing and the callbacks happen after this function has returned. The
    // caller's exitCode must live as long for the same reason.
    static SoundToolRun trimRun, levelRun;

    CLI::App *trim = AddSoundToolCommand(
        app, "trim", "Cut the silence at both ends of library sounds, keeping a short pad", trimRun);
    // A value outside the range is rejected during parsing, so the callback never runs with it.
    // The help shows the default held in settings.
    trim->add_option("--threshold", trimRun.settings.thresholdDb, "what is quieter counts as silence, in dBFS")
        ->check(CLI::Range(-120.0, 0.0))
        ->capture_default_str();
    trim->add_option("--pad", trimRun.settings.padMs, "silence kept at each end, in ms")
        ->check(CLI::Range(0.0, 10000.0))
        ->capture_default_str();
    trim->callback([&] { exitCode = RunSoundTool(trimRun, SoundTool::Trim); });

    CLI::App *level = AddSoundToolCommand(
        app, "level", "Bring library sounds to a common loudness, peaks kept below -1 dBFS", levelRun);
    level->add_option("--target", levelRun.settings.targetLufs, "the loudness to reach, in LUFS")
        ->check(CLI::Range(-70.0, -1.0))
        ->capture_default_str();
    level->callback([&] { exitCode = RunSoundTool(levelRun, SoundTool::Level); });
}

} // namespace vox::cli
