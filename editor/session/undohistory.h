#pragma once

#include "common/text.h"

#include "editor/project/workspace.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vox {

// The window's Undo and Redo. Each step holds the project as it was before and after one change
// (its records and lists as the project file writes them), the sound copies the change took out
// of the sound folder or brought in, and the copies it rewrote in place (a trim, a level) as they
// were before and after. Copies are kept aside in private holding folders of this run, outside
// the project, so an undo brings them back; leaving the project (`clear`) deletes them for good.
//
// A change is recorded in two halves: `begin` before the command runs (it sets aside the copies
// the command may delete or rewrite), `end` after it (a command that changed nothing leaves no
// step).
class UndoHistory
{
public:
    UndoHistory() = default;
    ~UndoHistory();
    UndoHistory(const UndoHistory &) = delete;
    UndoHistory &operator=(const UndoHistory &) = delete;

    // `namesAtRisk`: the library sounds whose copies the command may remove; `namesRewritten`:
    // those whose copies it may rewrite in place.
    void begin(const Workspace &workspace, const std::vector<std::string> &namesAtRisk,
               const std::vector<std::string> &namesRewritten = {});
    // `label` names the change in the menu ("Delete hello.wav").
    void end(const Workspace &workspace, const std::string &label);

    bool canUndo() const { return m_position > 0; }
    bool canRedo() const { return m_position < m_steps.size(); }
    std::string undoLabel() const;
    std::string redoLabel() const;
    // How many steps lie behind the current state: the project differs from where the history
    // began (or was last cleared) while this is not zero.
    std::size_t position() const { return m_position; }

    // Puts the workspace back as it was before (undo) or after (redo) the step and moves the sound
    // copies with it. False with `error` set when a copy could not be moved; the lists are restored
    // either way.
    bool undo(Workspace &workspace, Text &error);
    bool redo(Workspace &workspace, Text &error);

    // Forgets every step and deletes the copies kept aside.
    void clear();

    // The sound names of the library, for tests and labels.
    static std::set<std::string> LibraryNames(const Workspace &workspace);

private:
    struct State
    {
        std::vector<std::uint8_t> records; // the project file's bytes
        int currentEquation = 0;
        std::set<std::string> libraryNames;
        std::filesystem::path rewrittenCopies; // the step's rewritten copies as they were in this state
    };
    struct Step
    {
        std::string label;
        State before;
        State after;
        std::filesystem::path holding; // this step's removed copies kept aside
        std::vector<std::string> rewritten;
    };

    static State stateOf(const Workspace &workspace);
    static void restore(Workspace &workspace, const State &state);
    static bool moveCopies(const Workspace &workspace, const State &from, const State &to,
                           const std::filesystem::path &holding, Text &error);
    static bool putBackRewritten(const Workspace &workspace, const Step &step, const State &to, Text &error);
    static bool copiesDiffer(const Step &step);
    std::filesystem::path keepCopiesAside(const Workspace &workspace, const std::vector<std::string> &names);
    bool stepTo(Workspace &workspace, Step &step, bool forward, Text &error);
    std::filesystem::path newHoldingFolder();
    void dropStepsFrom(std::size_t first);

    std::vector<Step> m_steps;
    std::size_t m_position = 0;      // steps before it are done, from it on undone
    std::optional<Step> m_pending;   // between begin and end
    std::filesystem::path m_holdingRoot; // made on first use
    unsigned m_nextFolder = 0;
};

} // namespace vox
