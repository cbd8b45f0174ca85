#pragma once

#include "common/text.h"

#include "editor/project/heldcopies.h"
#include "editor/project/workspace.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vox {

// The steps behind Undo and Redo. Each holds the project as it was before and after one change
// (its records and lists as the project file writes them) and, when the change removed, brought
// in or rewrote sound copies, a step folder in the run's HeldCopies with the versions that are
// not in the sound folder: while the step is done, the copies as they were before it; while it
// is undone, those it made. Undo and Redo swap the two sides by renames, so nothing is copied
// and a copy is never lost between them.
//
// A change is recorded in two halves: `begin` before the command runs gives every copy the
// command may remove or rewrite a second name in the step folder, `end` after it keeps what
// changed (a command that changed nothing leaves no step). Undo and Redo are truthful: a kept
// copy that is missing or cut short, a file standing where a copy comes back or a copy changed
// since the step refuses them with the reason, and the step stays.
//
// The history is bounded: at most kMaxSteps steps, and the oldest go while the kept copies take
// more than kMaxHeldBytes.
class UndoHistory
{
public:
    static constexpr std::size_t kMaxSteps = 100;
    static constexpr std::uintmax_t kMaxHeldBytes = std::uintmax_t(1) << 30;

    UndoHistory() = default;
    UndoHistory(const UndoHistory &) = delete;
    UndoHistory &operator=(const UndoHistory &) = delete;

    // False with `error` when a copy at risk could not be kept aside: then the command must not run.
    bool begin(const Workspace &workspace, const std::vector<std::string> &namesAtRisk, HeldCopies &held, Text &error);
    // `label` names the change in the menu ("Delete hello.wav"). Answers whether a step was
    // recorded.
    bool end(const Workspace &workspace, const std::string &label);
    // Whether the step just recorded moved copies in the sound folder (its save must follow now).
    bool lastStepMovedCopies() const;

    bool canUndo() const { return m_position > 0; }
    bool canRedo() const { return m_position < m_steps.size(); }
    std::string undoLabel() const;
    std::string redoLabel() const;
    std::size_t position() const { return m_position; }
    // Whether the step Undo (or Redo) would take moves copies.
    bool nextMovesCopies(bool forward) const;

    // Puts the workspace back as it was before (undo) or after (redo) the step, moving the sound
    // copies with it; the library takes the figures of the copies put back. False with `error`,
    // and nothing changed, when the step cannot be taken truthfully.
    bool undo(Workspace &workspace, HeldCopies &held, Text &error);
    bool redo(Workspace &workspace, HeldCopies &held, Text &error);
    // Takes the last step back after its save failed: like undo, and the step is forgotten.
    bool takeBackLast(Workspace &workspace, HeldCopies &held, Text &error);

    // Forgets every step and deletes the copies kept for them.
    void clear();

    // The sound names of the library, for tests and labels.
    static std::set<std::string> LibraryNames(const Workspace &workspace);

private:
    struct State
    {
        std::vector<std::uint8_t> records; // the project file's bytes
        int currentEquation = 0;
        std::set<std::string> libraryNames;
    };
    // What stands at one name: nothing, or a file (or link) of a size.
    struct CopyMark
    {
        bool present = false;
        bool link = false;
        std::uintmax_t size = 0;
        bool operator==(const CopyMark &) const = default;
    };
    struct Moved
    {
        CopyMark inPlace; // in the sound folder while the step is done
        CopyMark aside;   // in the step folder while the step is done
    };
    struct Step
    {
        std::string label;
        State before;
        State after;
        std::filesystem::path folder;
        std::map<std::string, Moved> moved;
    };

    static State stateOf(const Workspace &workspace);
    static void restore(Workspace &workspace, const State &state);
    static CopyMark markOf(const std::filesystem::path &path);
    static bool checkCopies(const Workspace &workspace, const Step &step, bool forward, Text &error);
    static bool swapCopies(const Workspace &workspace, const Step &step, bool forward, HeldCopies &held, Text &error);
    static void takeFiguresOfCopies(Workspace &workspace, const Step &step);
    bool stepTo(Workspace &workspace, Step &step, bool forward, HeldCopies &held, Text &error);
    std::uintmax_t heldBytes() const;
    void keepWithinBounds();
    void dropStepsFrom(std::size_t first);

    std::deque<Step> m_steps;
    std::size_t m_position = 0;    // steps before it are done, from it on undone
    std::optional<Step> m_pending; // between begin and end
    std::vector<std::string> m_pendingAtRisk;
};

} // namespace vox
