/*
 * Records project changes as before and after states and steps through them in both directions. A
 * change runs between begin, which gives the copies at risk a second name in a step folder, and
 * end, which compares the two states and the files and stores a step if something differs. Undo
 * and redo both go through stepTo: it checks the files, swaps them with the kept ones, and only
 * then rewrites the workspace. m_position divides the done steps from the undone ones, and it also
 * tells which side of each step lies in its folder.
 */
#include "editor/session/undohistory.h"

#include "common/fileerrortext.h"
#include "common/filemove.h"
#include "common/pathtext.h"
#include "editor/audio/soundentry.h"
#include "editor/project/projectfile.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace vox {
namespace {

namespace fs = std::filesystem;

//: %1 is a sound's name, %2 why
Text NotKeptText(const std::string &name, int errorNumber)
{
    return VOX_TEXT("CoreTexts", "The copy of %1 could not be kept aside for Undo (%2). Nothing was changed.")
        .arg(name)
        .arg(std::error_code(errorNumber, std::generic_category()).message());
}

bool SameFile(const fs::path &one, const fs::path &other)
{
    // Two names of one file count as the same here, which is how end tells an untouched copy from
    // a rewritten one. A failed comparison counts as different.
    std::error_code error;
    return fs::equivalent(one, other, error) && !error;
}

// Each call swaps what stands at `copy` and at `kept`, so a second call takes it back.
int SwapOne(const fs::path &copy, const fs::path &kept, bool copyPresent, bool keptPresent)
{
    // Which sides exist picks the operation: a rewritten sound has both and is exchanged, a
    // deleted or added one has a single side that moves across. With neither there is nothing to
    // do, and that counts as success.
    if (copyPresent && keptPresent)
        return ExchangeFiles(copy, kept);
    if (copyPresent)
        return MoveWithoutReplacing(copy, kept);
    if (keptPresent)
        return MoveWithoutReplacing(kept, copy);
    return 0;
}

} // namespace

std::set<std::string> UndoHistory::LibraryNames(const Workspace &workspace)
{
    // The set is sorted, which the set_symmetric_difference call in end requires of both its
    // inputs.
    std::set<std::string> names;
    for (const CSound &sound : workspace.soundLibrary)
        names.insert(sound.name);
    return names;
}

UndoHistory::State UndoHistory::stateOf(const Workspace &workspace)
{
    return {ProjectFile::Serialize(ProjectFile::ContentOf(workspace)), workspace.currentEquation,
            LibraryNames(workspace)};
}

void UndoHistory::restore(Workspace &workspace, const State &state)
{
    // Parsing goes into a separate object, so the workspace is touched only after the records have
    // been read whole.
    ProjectContent content;
    Text error;
    if (!ProjectFile::Parse(state.records, content, error))
        return; // bytes this class wrote itself: cannot happen
    // The entries' paths are the workspace's own, as they were: nothing to rebase.
    ProjectFile::MoveContentInto(std::move(content), workspace);
    workspace.currentEquation = state.currentEquation;
}

UndoHistory::CopyMark UndoHistory::markOf(const fs::path &path)
{
    std::error_code error;
    // The link itself is examined, not its target, so a dangling link still counts as present.
    // Only regular files get a size; a link keeps 0.
    const fs::file_status status = fs::symlink_status(path, error);
    CopyMark mark;
    mark.present = !error && fs::exists(status);
    mark.link = fs::is_symlink(status);
    if (fs::is_regular_file(status))
        mark.size = fs::file_size(path, error);
    return mark;
}

bool UndoHistory::begin(const Workspace &workspace, const std::vector<std::string> &namesAtRisk, HeldCopies &held,
                        Text &error)
{
    // A begin that was never followed by end leaves its folder behind, so it is removed before the
    // new pending step takes its place.
    if (m_pending)
        HeldCopies::RemoveStepFolder(m_pending->folder);
    m_pending = Step{{}, stateOf(workspace), {}, {}, {}};
    m_pendingAtRisk = namesAtRisk;
    // Without names at risk the step has no folder yet; stepTo makes one later if the change turns
    // out to have brought sounds in.
    if (namesAtRisk.empty())
        return true;
    if (!held.newStepFolder(m_pending->folder, error)) {
        m_pending.reset();
        return false;
    }
    for (const std::string &name : namesAtRisk) {
        const fs::path copy = PathFromUtf8(workspace.soundCopyPath(name));
        if (!markOf(copy).present)
            continue;
        // A nonzero code means the second name could not be made. The names already made go with
        // the folder, and with the pending step reset a later end records nothing.
        if (const int code = KeepSecondName(copy, m_pending->folder / PathFromUtf8(name))) {
            error = NotKeptText(name, code);
            HeldCopies::RemoveStepFolder(m_pending->folder);
            m_pending.reset();
            return false;
        }
    }
    return true;
}

bool UndoHistory::end(const Workspace &workspace, const std::string &label)
{
    if (!m_pending)
        return false;
    // The step is taken out of m_pending first, so whichever way end returns, no change stays
    // open.
    Step step = std::move(*m_pending);
    m_pending.reset();
    step.after = stateOf(workspace);
    // Besides the names at risk, names that entered or left the library are looked at. With a and
    // b before and b and c after, the difference adds a and c.
    std::set<std::string> candidates(m_pendingAtRisk.begin(), m_pendingAtRisk.end());
    std::set_symmetric_difference(step.before.libraryNames.begin(), step.before.libraryNames.end(),
                                  step.after.libraryNames.begin(), step.after.libraryNames.end(),
                                  std::inserter(candidates, candidates.end()));
    for (const std::string &name : candidates) {
        const fs::path copy = PathFromUtf8(workspace.soundCopyPath(name));
        const fs::path kept = step.folder.empty() ? fs::path() : step.folder / PathFromUtf8(name);
        const CopyMark inPlace = markOf(copy);
        const CopyMark aside = kept.empty() ? CopyMark{} : markOf(kept);
        if (inPlace.present && aside.present && SameFile(copy, kept)) {
            std::error_code ignored;
            fs::remove(kept, ignored); // the command left this copy as it was
            continue;
        }
        // A deleted sound gives an absent inPlace and a present aside, an added one the reverse,
        // and a rewritten one has both present.
        if (inPlace.present || aside.present)
            step.moved[name] = {inPlace, aside};
    }
    // This return comes before dropStepsFrom, so a command that changed nothing leaves the steps
    // for Redo intact.
    if (step.after.records == step.before.records && step.moved.empty()) {
        HeldCopies::RemoveStepFolder(step.folder);
        return false;
    }
    step.label = label;
    // A new change ends the undone branch: with 5 steps and position 3, steps 3 and 4 go, the new
    // one becomes index 3 and the position becomes 4.
    dropStepsFrom(m_position);
    m_steps.push_back(std::move(step));
    m_position = m_steps.size();
    keepWithinBounds();
    return true;
}

bool UndoHistory::lastStepMovedCopies() const
{
    return !m_steps.empty() && !m_steps.back().moved.empty();
}

bool UndoHistory::nextMovesCopies(bool forward) const
{
    // The step Redo takes is at m_position and the step Undo takes is one before it; canRedo and
    // canUndo guard those indices.
    if (forward)
        return canRedo() && !m_steps[m_position].moved.empty();
    return canUndo() && !m_steps[m_position - 1].moved.empty();
}

std::string UndoHistory::undoLabel() const
{
    return canUndo() ? m_steps[m_position - 1].label : std::string();
}

std::string UndoHistory::redoLabel() const
{
    return canRedo() ? m_steps[m_position].label : std::string();
}

// Before a step is taken, every copy it moves must stand as the step left it: the kept one
// whole, and in the sound folder exactly what the step put there (or nothing).
bool UndoHistory::checkCopies(const Workspace &workspace, const Step &step, bool forward, Text &error)
{
    // All names are checked before swapCopies moves the first, so a refusal here leaves every file
    // where it was.
    for (const auto &[name, moved] : step.moved) {
        // Undo expects the marks as recorded, redo expects them crossed, because the undo before
        // it swapped the sides. For a deleted sound of 4000 bytes, undo wants nothing in the sound
        // folder and 4000 bytes aside; redo wants the opposite.
        const CopyMark &expectedInPlace = forward ? moved.aside : moved.inPlace;
        const CopyMark &expectedAside = forward ? moved.inPlace : moved.aside;
        if (markOf(step.folder / PathFromUtf8(name)) != expectedAside) {
            //: %1 is a sound's name, %2 the step ("Delete hello.wav")
            error = VOX_TEXT("CoreTexts", "The copy of %1 kept for \"%2\" is missing or incomplete, so the step "
                                          "cannot be taken. Nothing was changed.")
                        .arg(name)
                        .arg(step.label);
            return false;
        }
        if (markOf(PathFromUtf8(workspace.soundCopyPath(name))) != expectedInPlace) {
            error = expectedInPlace.present
                        //: %1 is a sound's name, %2 the step
                        ? VOX_TEXT("CoreTexts", "%1 in the sound folder was changed or removed by another program "
                                                "since \"%2\", so the step cannot be taken. Nothing was changed.")
                        //: %1 is a sound's name, %2 the step
                        : VOX_TEXT("CoreTexts", "Another file stands at %1 in the sound folder, so \"%2\" cannot be "
                                                "taken. Nothing was changed.");
            error = error.arg(name).arg(step.label);
            return false;
        }
    }
    return true;
}

bool UndoHistory::swapCopies(const Workspace &workspace, const Step &step, bool forward, HeldCopies &held, Text &error)
{
    std::vector<std::string> swapped;
    // Presence is read afresh on each call, so calling this again for the same name moves the
    // files back.
    auto swapName = [&](const std::string &name) {
        const fs::path copy = PathFromUtf8(workspace.soundCopyPath(name));
        const fs::path kept = step.folder / PathFromUtf8(name);
        return SwapOne(copy, kept, markOf(copy).present, markOf(kept).present);
    };
    for (const auto &[name, moved] : step.moved) {
        // This picks the side about to enter the sound folder. The name is noted before the move,
        // so the note is already made when the copy arrives.
        if ((forward ? moved.inPlace : moved.aside).present)
            held.noteArrival(name);
        if (const int code = swapName(name)) {
            error = FileErrorText(VOX_TEXT("CoreTexts", "Cannot move"), PathFromUtf8(workspace.soundFilePath(name)), code);
            break;
        }
        swapped.push_back(name);
    }
    if (swapped.size() == step.moved.size())
        return true;
    // The name that failed is not in the list, so only completed swaps are reversed, the latest
    // first.
    for (auto name = swapped.rbegin(); name != swapped.rend(); ++name)
        swapName(*name);
    return false;
}

// The library takes the figures of the copies just put back, whatever the step recorded.
void UndoHistory::takeFiguresOfCopies(Workspace &workspace, const Step &step)
{
    for (const auto &[name, moved] : step.moved) {
        // When the restored library lacks the name, as after redoing a deletion, index runs up to
        // the entry count; a null entry is then skipped below.
        int index = 0;
        for (const CSound &entry : workspace.soundLibrary) {
            if (entry.name == name)
                break;
            ++index;
        }
        const CSound *entry = workspace.soundLibrary.entryAt(index);
        CSound found;
        Text ignored;
        if (!entry || !MakeSoundEntry(workspace.soundCopyPath(name), name, found, ignored))
            continue;
        // Starting from the whole entry keeps its other fields; only the four figures read from
        // the file are replaced.
        CSound figures = *entry;
        figures.sampleRate = found.sampleRate;
        figures.bitsPerSample = found.bitsPerSample;
        figures.stereo = found.stereo;
        figures.lengthMs = found.lengthMs;
        workspace.setLibraryEntry(index, figures);
    }
}

bool UndoHistory::stepTo(Workspace &workspace, Step &step, bool forward, HeldCopies &held, Text &error)
{
    // The order matters: files are checked and swapped while the workspace is still untouched, so
    // a failure returns with it unchanged. The figures come after restore, which would otherwise
    // overwrite them with the recorded ones.
    if (!step.moved.empty()) {
        // A change that only brought sounds in needs a place for them before they go aside.
        if (step.folder.empty() && !held.newStepFolder(step.folder, error))
            return false;
        if (!checkCopies(workspace, step, forward, error) || !swapCopies(workspace, step, forward, held, error))
            return false;
    }
    restore(workspace, forward ? step.after : step.before);
    takeFiguresOfCopies(workspace, step);
    return true;
}

bool UndoHistory::undo(Workspace &workspace, HeldCopies &held, Text &error)
{
    // Having nothing to undo is a success without effect, not an error.
    if (!canUndo())
        return true;
    if (!stepTo(workspace, m_steps[m_position - 1], false, held, error))
        return false;
    // The position moves only after the step succeeded, so a refused step can be tried again.
    --m_position;
    return true;
}

bool UndoHistory::redo(Workspace &workspace, HeldCopies &held, Text &error)
{
    if (!canRedo())
        return true;
    if (!stepTo(workspace, m_steps[m_position], true, held, error))
        return false;
    ++m_position;
    return true;
}

bool UndoHistory::takeBackLast(Workspace &workspace, HeldCopies &held, Text &error)
{
    if (!undo(workspace, held, error))
        return false;
    // Undo has just moved the position onto the step taken back, so dropping from there removes
    // it: with 4 steps the position goes from 4 to 3 and index 3 is dropped, along with its
    // folder.
    dropStepsFrom(m_position);
    return true;
}

std::uintmax_t UndoHistory::heldBytes() const
{
    std::uintmax_t bytes = 0;
    for (std::size_t i = 0; i < m_steps.size(); ++i)
        for (const auto &[name, moved] : m_steps[i].moved)
            bytes += (i < m_position ? moved.aside : moved.inPlace).size;
    return bytes;
}

void UndoHistory::keepWithinBounds()
{
    // The newest step stays even if it alone exceeds the byte limit. The total is worked out again
    // after each removal.
    while (m_steps.size() > 1 && (m_steps.size() > kMaxSteps || heldBytes() > kMaxHeldBytes)) {
        HeldCopies::RemoveStepFolder(m_steps.front().folder);
        m_steps.pop_front();
        // Removing the front shifts every index down by one, so the position follows: 101 steps at
        // position 101 become 100 at position 100.
        if (m_position > 0)
            --m_position;
    }
}

void UndoHistory::dropStepsFrom(std::size_t first)
{
    while (m_steps.size() > first) {
        HeldCopies::RemoveStepFolder(m_steps.back().folder);
        m_steps.pop_back();
    }
    // A position beyond the remaining steps is pulled back to their count, so canRedo and the
    // indices built on it stay valid.
    m_position = std::min(m_position, m_steps.size());
}

void UndoHistory::clear()
{
    dropStepsFrom(0);
    m_position = 0;
    // A change still open between begin and end has a folder outside m_steps, so it is removed
    // separately.
    if (m_pending)
        HeldCopies::RemoveStepFolder(m_pending->folder);
    m_pending.reset();
}

} // namespace vox
