#include "editor/session/undohistory.h"

#include "common/fileerrortext.h"
#include "common/fileread.h"
#include "common/pathtext.h"
#include "editor/project/projectfile.h"
#include "editor/project/soundfolder.h"

#include <random>
#include <system_error>

namespace vox {
namespace {

namespace fs = std::filesystem;

// Copies a sound copy into the holding folder as it is: a symbolic link is kept as a link, never
// followed. A copy that is not there is nothing to keep.
bool keepAside(const fs::path &source, const fs::path &kept, std::error_code &error)
{
    const fs::file_status status = fs::symlink_status(source, error);
    if (error || !fs::exists(status)) {
        error.clear();
        return true;
    }
    fs::remove(kept, error);
    if (fs::is_symlink(status))
        fs::copy_symlink(source, kept, error);
    else if (fs::is_regular_file(status))
        fs::copy_file(source, kept, error);
    return !error;
}

// Puts a kept copy back; a file already in its place is left alone.
bool bringBack(const fs::path &kept, const fs::path &target, std::error_code &error)
{
    const fs::file_status here = fs::symlink_status(target, error);
    error.clear();
    const fs::file_status status = fs::symlink_status(kept, error);
    if (error || !fs::exists(status) || fs::exists(here)) {
        error.clear();
        return true;
    }
    if (fs::is_symlink(status))
        fs::copy_symlink(kept, target, error);
    else
        fs::copy_file(kept, target, error);
    return !error;
}

// Whether two kept copies differ: in kind (file or link), in bytes or in where a link points.
bool keptCopiesDiffer(const fs::path &one, const fs::path &other)
{
    std::error_code error;
    const fs::file_status a = fs::symlink_status(one, error);
    const fs::file_status b = fs::symlink_status(other, error);
    if (a.type() != b.type())
        return true;
    if (fs::is_symlink(a))
        return fs::read_symlink(one, error) != fs::read_symlink(other, error);
    std::vector<std::uint8_t> bytesOfOne, bytesOfOther;
    Text failure;
    return !ReadWholeFile(one, bytesOfOne, failure) || !ReadWholeFile(other, bytesOfOther, failure) ||
           bytesOfOne != bytesOfOther;
}

void removeFolder(const fs::path &folder)
{
    std::error_code error;
    if (!folder.empty())
        fs::remove_all(folder, error);
}

} // namespace

UndoHistory::~UndoHistory()
{
    clear();
}

std::set<std::string> UndoHistory::LibraryNames(const Workspace &workspace)
{
    std::set<std::string> names;
    for (const CSound &sound : workspace.soundLibrary)
        names.insert(sound.name);
    return names;
}

UndoHistory::State UndoHistory::stateOf(const Workspace &workspace)
{
    return {ProjectFile::Serialize(ProjectFile::ContentOf(workspace)), workspace.currentEquation,
            LibraryNames(workspace), {}};
}

void UndoHistory::restore(Workspace &workspace, const State &state)
{
    ProjectContent content;
    Text error;
    if (!ProjectFile::Parse(state.records, content, error))
        return; // bytes this class wrote itself: cannot happen
    // The entries' paths are the workspace's own, as they were: nothing to rebase.
    ProjectFile::MoveContentInto(std::move(content), workspace);
    workspace.currentEquation = state.currentEquation;
}

fs::path UndoHistory::newHoldingFolder()
{
    std::error_code error;
    if (m_holdingRoot.empty()) {
        // A folder of this run that no other program guesses: its name is random.
        std::random_device random;
        for (int attempt = 0; attempt < 16 && m_holdingRoot.empty(); ++attempt) {
            const fs::path candidate = fs::temp_directory_path(error) / PathFromUtf8("voxbuilder-undo-" + std::to_string(random()));
            if (!error && fs::create_directory(candidate, error) && !error) {
                fs::permissions(candidate, fs::perms::owner_all, error);
                m_holdingRoot = candidate;
            }
        }
    }
    if (m_holdingRoot.empty())
        return {};
    const fs::path folder = m_holdingRoot / PathFromUtf8(std::to_string(m_nextFolder++));
    fs::create_directory(folder, error);
    return error ? fs::path() : folder;
}

// A new holding folder with the copies of `names` as they are now; none for no names.
fs::path UndoHistory::keepCopiesAside(const Workspace &workspace, const std::vector<std::string> &names)
{
    const fs::path folder = names.empty() ? fs::path() : newHoldingFolder();
    if (folder.empty())
        return {};
    for (const std::string &name : names) {
        std::error_code error;
        keepAside(PathFromUtf8(workspace.soundFilePath(name)), folder / PathFromUtf8(name), error);
    }
    return folder;
}

void UndoHistory::begin(const Workspace &workspace, const std::vector<std::string> &namesAtRisk,
                        const std::vector<std::string> &namesRewritten)
{
    m_pending = Step{{}, stateOf(workspace), {}, keepCopiesAside(workspace, namesAtRisk), namesRewritten};
    m_pending->before.rewrittenCopies = keepCopiesAside(workspace, namesRewritten);
}

void UndoHistory::end(const Workspace &workspace, const std::string &label)
{
    if (!m_pending)
        return;
    Step step = std::move(*m_pending);
    m_pending.reset();
    step.after = stateOf(workspace);
    step.after.rewrittenCopies = keepCopiesAside(workspace, step.rewritten);
    if (step.after.records == step.before.records && !copiesDiffer(step)) {
        for (const fs::path &folder : {step.holding, step.before.rewrittenCopies, step.after.rewrittenCopies})
            removeFolder(folder);
        return;
    }
    step.label = label;
    dropStepsFrom(m_position);
    m_steps.push_back(std::move(step));
    m_position = m_steps.size();
}

std::string UndoHistory::undoLabel() const
{
    return canUndo() ? m_steps[m_position - 1].label : std::string();
}

std::string UndoHistory::redoLabel() const
{
    return canRedo() ? m_steps[m_position].label : std::string();
}

// The copies of sounds that `from` has and `to` has not go aside; those `to` has and `from` has
// not come back.
bool UndoHistory::moveCopies(const Workspace &workspace, const State &from, const State &to,
                             const fs::path &holding, Text &error)
{
    if (holding.empty() || from.libraryNames == to.libraryNames)
        return true;
    // Nothing goes into or out of a sound folder that is a link.
    SoundFolder folder;
    if (!folder.open(workspace.soundFolderPath)) {
        error = folder.errorString();
        return false;
    }
    bool whole = true;
    for (const std::string &name : from.libraryNames) {
        if (to.libraryNames.count(name))
            continue;
        const fs::path copy = PathFromUtf8(workspace.soundFilePath(name));
        std::error_code failure;
        if (!keepAside(copy, holding / PathFromUtf8(name), failure)) {
            error = FileErrorText(VOX_TEXT("CoreTexts", "Cannot delete"), copy, failure.value());
            whole = false;
        } else if (!folder.removeCopy(name)) {
            error = folder.errorString();
            whole = false;
        }
    }
    for (const std::string &name : to.libraryNames) {
        if (from.libraryNames.count(name))
            continue;
        std::error_code failure;
        if (!bringBack(holding / PathFromUtf8(name), PathFromUtf8(workspace.soundFilePath(name)), failure)) {
            error = VOX_TEXT("CoreTexts", "Cannot write %1: %2").arg(workspace.soundFilePath(name)).arg(failure.message());
            whole = false;
        }
    }
    return whole;
}

bool UndoHistory::copiesDiffer(const Step &step)
{
    for (const std::string &name : step.rewritten)
        if (keptCopiesDiffer(step.before.rewrittenCopies / PathFromUtf8(name), step.after.rewrittenCopies / PathFromUtf8(name)))
            return true;
    return false;
}

// The rewritten copies of a step take their bytes of the state `to`. A copy that was a link comes
// back as the link; a file is written without following a link in its place.
bool UndoHistory::putBackRewritten(const Workspace &workspace, const Step &step, const State &to, Text &error)
{
    bool whole = true;
    for (const std::string &name : step.rewritten) {
        const fs::path kept = to.rewrittenCopies / PathFromUtf8(name);
        const std::string copy = workspace.soundFilePath(name);
        std::error_code failure;
        if (!to.rewrittenCopies.empty() && fs::is_symlink(fs::symlink_status(kept, failure))) {
            SoundFolder folder;
            if (!folder.open(workspace.soundFolderPath) || !folder.removeCopy(name)) {
                error = folder.errorString();
                whole = false;
            } else if (fs::copy_symlink(kept, PathFromUtf8(copy), failure); failure) {
                error = FileErrorText(VOX_TEXT("CoreTexts", "Cannot write"), PathFromUtf8(copy), failure.value());
                whole = false;
            }
            continue;
        }
        std::vector<std::uint8_t> bytes;
        Text text;
        if (!ReadWholeFile(kept, bytes, text) || !SoundFolder::WriteCopy(workspace.soundFolderPath, name, bytes, text)) {
            error = text;
            whole = false;
        }
    }
    return whole;
}

// Undo (`forward` false) or redo of one step: the copies move first, then the lists.
bool UndoHistory::stepTo(Workspace &workspace, Step &step, bool forward, Text &error)
{
    const State &from = forward ? step.before : step.after;
    const State &to = forward ? step.after : step.before;
    // A change that brought sounds in needs a place for them before they go aside.
    if (step.holding.empty() && from.libraryNames != to.libraryNames)
        step.holding = newHoldingFolder();
    const bool moved = moveCopies(workspace, from, to, step.holding, error);
    const bool rewritten = putBackRewritten(workspace, step, to, error);
    restore(workspace, to);
    return moved && rewritten;
}

bool UndoHistory::undo(Workspace &workspace, Text &error)
{
    return !canUndo() || stepTo(workspace, m_steps[--m_position], false, error);
}

bool UndoHistory::redo(Workspace &workspace, Text &error)
{
    return !canRedo() || stepTo(workspace, m_steps[m_position++], true, error);
}

void UndoHistory::dropStepsFrom(std::size_t first)
{
    for (std::size_t i = first; i < m_steps.size(); ++i)
        for (const fs::path &folder : {m_steps[i].holding, m_steps[i].before.rewrittenCopies, m_steps[i].after.rewrittenCopies})
            removeFolder(folder);
    m_steps.resize(std::min(first, m_steps.size()));
}

void UndoHistory::clear()
{
    dropStepsFrom(0);
    m_position = 0;
    m_pending.reset();
    std::error_code error;
    if (!m_holdingRoot.empty())
        fs::remove_all(m_holdingRoot, error);
    m_holdingRoot.clear();
}

} // namespace vox
