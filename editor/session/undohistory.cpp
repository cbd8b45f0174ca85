#include "editor/session/undohistory.h"

#include "common/fileerrortext.h"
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
            LibraryNames(workspace)};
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
            const fs::path candidate = fs::temp_directory_path(error) / ("voxbuilder-undo-" + std::to_string(random()));
            if (!error && fs::create_directory(candidate, error) && !error) {
                fs::permissions(candidate, fs::perms::owner_all, error);
                m_holdingRoot = candidate;
            }
        }
    }
    if (m_holdingRoot.empty())
        return {};
    const fs::path folder = m_holdingRoot / std::to_string(m_nextFolder++);
    fs::create_directory(folder, error);
    return error ? fs::path() : folder;
}

void UndoHistory::begin(const Workspace &workspace, const std::vector<std::string> &namesAtRisk)
{
    m_pending = Step{{}, stateOf(workspace), {}, {}};
    if (namesAtRisk.empty())
        return;
    m_pending->holding = newHoldingFolder();
    if (m_pending->holding.empty())
        return;
    for (const std::string &name : namesAtRisk) {
        std::error_code error;
        keepAside(workspace.soundFilePath(name), m_pending->holding / name, error);
    }
}

void UndoHistory::end(const Workspace &workspace, const std::string &label)
{
    if (!m_pending)
        return;
    Step step = std::move(*m_pending);
    m_pending.reset();
    step.after = stateOf(workspace);
    if (step.after.records == step.before.records) {
        std::error_code error;
        if (!step.holding.empty())
            fs::remove_all(step.holding, error);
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
        const fs::path copy = workspace.soundFilePath(name);
        std::error_code failure;
        if (!keepAside(copy, holding / name, failure)) {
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
        if (!bringBack(holding / name, workspace.soundFilePath(name), failure)) {
            error = VOX_TEXT("CoreTexts", "Cannot write %1: %2").arg(workspace.soundFilePath(name)).arg(failure.message());
            whole = false;
        }
    }
    return whole;
}

bool UndoHistory::undo(Workspace &workspace, Text &error)
{
    if (!canUndo())
        return true;
    Step &step = m_steps[--m_position];
    // A change that brought sounds in needs a place for them before they go aside.
    if (step.holding.empty() && step.after.libraryNames != step.before.libraryNames)
        step.holding = newHoldingFolder();
    const bool moved = moveCopies(workspace, step.after, step.before, step.holding, error);
    restore(workspace, step.before);
    return moved;
}

bool UndoHistory::redo(Workspace &workspace, Text &error)
{
    if (!canRedo())
        return true;
    Step &step = m_steps[m_position++];
    const bool moved = moveCopies(workspace, step.before, step.after, step.holding, error);
    restore(workspace, step.after);
    return moved;
}

void UndoHistory::dropStepsFrom(std::size_t first)
{
    std::error_code error;
    for (std::size_t i = first; i < m_steps.size(); ++i)
        if (!m_steps[i].holding.empty())
            fs::remove_all(m_steps[i].holding, error);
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
