#include "editor/project/librarycommands.h"

#include "editor/project/programtexts.h"
#include "editor/project/soundfolder.h"

namespace vox {
namespace {

// Opens the sound folder for removing copies, and clears away what interrupted runs left in it.
bool OpenSoundFolder(const Workspace &workspace, SoundFolder &folder, std::string &error)
{
    if (!folder.open(workspace.soundFolderPath)) {
        error = folder.errorString();
        return false;
    }
    folder.removeLeftovers();
    return true;
}

// Removes a sound's copy; a copy that does not exist counts as removed.
bool RemoveSoundCopy(SoundFolder &folder, const CSound &sound, std::string &error)
{
    if (folder.removeCopy(sound.name))
        return true;
    error = folder.errorString();
    return false;
}

void RemoveUses(Workspace &workspace, const std::string &path)
{
    for (CSoundList &equation : workspace.equations)
        equation.removeAllWithPath(path);
}

} // namespace

bool RemoveLibrarySound(Workspace &workspace, int index, std::string &error)
{
    const CSound *entry = workspace.soundLibrary.entryAt(index);
    if (!entry)
        return true;
    const CSound removed = *entry;
    workspace.soundLibrary.removeAt(index);
    RemoveUses(workspace, removed.path);
    SoundFolder folder;
    return OpenSoundFolder(workspace, folder, error) && RemoveSoundCopy(folder, removed, error);
}

int EmptyLibrary(Workspace &workspace, std::string &error)
{
    CSoundList kept;
    SoundFolder folder;
    bool stopped = !workspace.soundLibrary.isEmpty() && !OpenSoundFolder(workspace, folder, error);
    for (const CSound &sound : workspace.soundLibrary) {
        if (!stopped && RemoveSoundCopy(folder, sound, error))
            RemoveUses(workspace, sound.path);
        else {
            stopped = true;
            kept.addTail(sound);
        }
    }
    workspace.soundLibrary = kept;
    if (!stopped) {
        for (CSoundList &equation : workspace.equations)
            equation.removeAll();
    }
    return kept.count();
}

LibraryCommands::LibraryCommands(Workspace &workspace, UserPort &port)
    : m_workspace(workspace)
    , m_port(port)
{
}

ListUpdate LibraryCommands::Delete(std::optional<int> selectedRow)
{
    if (!m_port.confirm("Confirm ?", "Confirm Delete ?"))
        return ListUpdate::None;
    if (!selectedRow || !m_workspace.soundLibrary.entryAt(*selectedRow))
        return ListUpdate::None;
    std::string error;
    if (!RemoveLibrarySound(m_workspace, *selectedRow, error))
        m_port.showMessage(kProgramTitle, error, MessageIcon::Error);
    return ListUpdate::PlaylistAndLibrary;
}

ListUpdate LibraryCommands::Empty()
{
    if (!m_port.confirm("Confirm ?", "Confirm Delete ?"))
        return ListUpdate::None;
    std::string error;
    const int kept = EmptyLibrary(m_workspace, error);
    if (error.empty())
        m_port.showMessage(kProgramTitle, kEmptyLibrary, MessageIcon::Information);
    else
        m_port.showMessage(kProgramTitle,
                           error + "\n" + std::to_string(kept) + (kept == 1 ? " sound was" : " sounds were")
                               + " kept in the library.",
                           MessageIcon::Error);
    return ListUpdate::PlaylistAndLibrary;
}

} // namespace vox
