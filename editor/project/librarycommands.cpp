/*
 * Deletes sounds from the library together with their copies in the sound folder and their uses in
 * the equations. Delete() and Empty() ask the user first, then hand the work to
 * RemoveLibrarySound() or EmptyLibrary(), report a failure and return which lists changed. The two
 * differ when a copy cannot be removed: a single sound has already left the lists by then, while
 * emptying keeps the sound in the library.
 */
#include "editor/project/librarycommands.h"

#include "editor/project/programtexts.h"
#include "editor/project/soundfolder.h"

namespace vox {
namespace {

// Opens the sound folder for removing copies, and clears away what interrupted runs left in it.
bool OpenSoundFolder(const Workspace &workspace, SoundFolder &folder, Text &error)
{
    if (!folder.open(workspace)) {
        error = folder.errorString();
        return false;
    }
    folder.removeLeftovers();
    return true;
}

// Removes a sound's copy; a copy that does not exist counts as removed.
bool RemoveSoundCopy(SoundFolder &folder, const CSound &sound, Text &error)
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

bool RemoveLibrarySound(Workspace &workspace, int index, Text &error)
{
    const CSound *entry = workspace.soundLibrary.entryAt(index);
    if (!entry)
        return true;
    // A copy, since removeAt() destroys the entry the pointer leads to while its path and name are
    // still needed.
    const CSound removed = *entry;
    workspace.soundLibrary.removeAt(index);
    RemoveUses(workspace, removed.path);
    SoundFolder folder;
    return OpenSoundFolder(workspace, folder, error) && RemoveSoundCopy(folder, removed, error);
}

int EmptyLibrary(Workspace &workspace, Text &error)
{
    CSoundList kept;
    SoundFolder folder;
    // An empty library does not open the sound folder, so it cannot fail on it.
    bool stopped = !workspace.soundLibrary.isEmpty() && !OpenSoundFolder(workspace, folder, error);
    for (const CSound &sound : workspace.soundLibrary) {
        // After one failure the rest are kept untried: if the second of three fails, the first is
        // gone and two stay, with their uses in the equations.
        if (!stopped && RemoveSoundCopy(folder, sound, error))
            RemoveUses(workspace, sound.path);
        else {
            stopped = true;
            kept.addTail(sound);
        }
    }
    workspace.soundLibrary = kept;
    if (!stopped) {
        // After full success the equations also lose entries that match no library sound, such as
        // silences.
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
    if (!m_port.confirm(VOX_TEXT("CoreTexts", "Confirm ?"), VOX_TEXT("CoreTexts", "Confirm Delete ?")))
        return ListUpdate::None;
    if (!selectedRow || !m_workspace.soundLibrary.entryAt(*selectedRow))
        return ListUpdate::None;
    Text error;
    if (!RemoveLibrarySound(m_workspace, *selectedRow, error))
        m_port.showMessage(kProgramTitle, error, MessageIcon::Error);
    // Returned after an error too, as the sound has left the lists by then.
    return ListUpdate::PlaylistAndLibrary;
}

ListUpdate LibraryCommands::Empty()
{
    if (!m_port.confirm(VOX_TEXT("CoreTexts", "Confirm ?"), VOX_TEXT("CoreTexts", "Confirm Delete ?")))
        return ListUpdate::None;
    Text error;
    const int kept = EmptyLibrary(m_workspace, error);
    // The callback is optional; when set, it runs before the message, with the lists already
    // changed.
    if (m_redraw)
        m_redraw(ListUpdate::PlaylistAndLibrary);
    // No error text means that nothing was kept, also when the library was empty from the start.
    if (error.empty())
        m_port.showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "Empty sound library"), MessageIcon::Information);
    else if (kept == 1)
        //: %1 is why a sound file could not be deleted, %2 how many sounds stayed
        m_port.showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "%1\n%2 sound was kept in the library.").arg(error).arg(kept),
                           MessageIcon::Error);
    else
        //: %1 is why sound files could not be deleted, %2 how many sounds stayed
        m_port.showMessage(kProgramTitle,
                           VOX_TEXT("CoreTexts", "%1\n%2 sounds were kept in the library.").arg(error).arg(kept),
                           MessageIcon::Error);
    return ListUpdate::PlaylistAndLibrary;
}

} // namespace vox
