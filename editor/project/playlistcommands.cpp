/*
 * Applies the user's edits to the playlist of the workspace's current equation. Commands that add
 * an entry first check the playlist's units against the limit for that way of adding, then take
 * the entry from the library, the silence dialog or an argument. Insertions go to the selected
 * row, while double clicks and drops from the library append. The returned value tells the caller
 * which lists to rebuild; Empty also runs the redraw itself, because it ends with a message.
 */
#include "editor/project/playlistcommands.h"

#include "editor/project/listrows.h"
#include "editor/project/playlistedits.h"
#include "editor/project/programtexts.h"

namespace vox {

PlaylistCommands::PlaylistCommands(Workspace &workspace, UserPort &port)
    : m_workspace(workspace)
    , m_port(port)
{
}

std::optional<int> PlaylistCommands::PickLibrarySound(const CSoundList &library, UserPort &port)
{
    const std::optional<int> row = port.pickFromTable(VOX_TEXT("CoreTexts", "Sound Library"), LibraryPickerColumns(), LibraryRows(library));
    // A row the library does not hold counts as cancelled, so callers can dereference entryAt on
    // the picked row without testing it again.
    if (!row || !library.entryAt(*row))
        return std::nullopt;
    return row;
}

bool PlaylistCommands::refuse(PlaylistAddition addition)
{
    // The units are those before the addition; the limits in CapacityRefusal already leave room
    // for the new entry.
    const std::optional<Text> refusal = CapacityRefusal(addition, PlaylistUnits(m_workspace.currentPlaylist()));
    if (refusal)
        m_port.showMessage(kProgramTitle, *refusal, MessageIcon::Warning);
    return refusal.has_value();
}

ListUpdate PlaylistCommands::InsertSound(std::optional<int> selectedRow)
{
    // Refused before the picker opens, so the user never chooses a sound that cannot go in.
    if (refuse(PlaylistAddition::MenuSound))
        return ListUpdate::None;
    if (const std::optional<int> pick = PickLibrarySound(m_workspace.soundLibrary, m_port))
        InsertAtInsertionPoint(m_workspace.currentPlaylist(), selectedRow, *m_workspace.soundLibrary.entryAt(*pick));
    // A cancelled picker ends here too: the playlist is unchanged, but the lists are still
    // rebuilt. Only a refusal answers None.
    return ListUpdate::PlaylistAndLibrary;
}

ListUpdate PlaylistCommands::InsertUserSilence(std::optional<int> selectedRow)
{
    if (refuse(PlaylistAddition::MenuSilence))
        return ListUpdate::None;
    CSoundList &playlist = m_workspace.currentPlaylist();
    if (const std::optional<int> lengthMs = m_port.chooseSilence(PlaylistUnits(playlist)))
        InsertAtInsertionPoint(playlist, selectedRow, CSound::Silence(*lengthMs));
    return ListUpdate::PlaylistAndLibrary;
}

ListUpdate PlaylistCommands::InsertFixedSilence(int lengthMs, std::optional<int> selectedRow)
{
    if (refuse(PlaylistAddition::MenuSilence))
        return ListUpdate::None;
    InsertAtInsertionPoint(m_workspace.currentPlaylist(), selectedRow, CSound::Silence(lengthMs));
    return ListUpdate::PlaylistAndLibrary;
}

ListUpdate PlaylistCommands::Delete(std::optional<int> selectedRow)
{
    if (!m_port.confirm(VOX_TEXT("CoreTexts", "Confirm ?"), VOX_TEXT("CoreTexts", "Confirm Delete ?")))
        return ListUpdate::None;
    CSoundList &playlist = m_workspace.currentPlaylist();
    // Without a selected row, or with one past the end, even a confirmed deletion changes nothing.
    if (!selectedRow || !playlist.entryAt(*selectedRow))
        return ListUpdate::None;
    playlist.removeAt(*selectedRow);
    return ListUpdate::Playlist;
}

ListUpdate PlaylistCommands::Empty()
{
    if (!m_port.confirm(VOX_TEXT("CoreTexts", "Confirm ?"), VOX_TEXT("CoreTexts", "Confirm Delete ?")))
        return ListUpdate::None;
    m_workspace.currentPlaylist().removeAll();
    // Calling an empty std::function throws, so a window that set no redraw is skipped.
    if (m_redraw)
        m_redraw(ListUpdate::Playlist);
    m_port.showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "Empty playlist"), MessageIcon::Information);
    return ListUpdate::Playlist;
}

ListUpdate PlaylistCommands::ChangeEntry(std::optional<int> selectedRow)
{
    CSoundList &playlist = m_workspace.currentPlaylist();
    CSound *entry = selectedRow ? playlist.entryAt(*selectedRow) : nullptr;
    if (!entry)
        return ListUpdate::None;
    // No capacity check runs here: the number of rows stays the same, and a silence is replaced
    // only by another silence. `entry` points into the playlist and is written after the picker or
    // dialog has closed, so that row must still exist then.
    if (entry->isSound()) {
        if (const std::optional<int> pick = PickLibrarySound(m_workspace.soundLibrary, m_port))
            *entry = *m_workspace.soundLibrary.entryAt(*pick);
    } else if (const std::optional<int> lengthMs = m_port.chooseSilence(PlaylistUnits(playlist))) {
        *entry = CSound::Silence(*lengthMs);
    }
    return ListUpdate::PlaylistAndLibrary;
}

ListUpdate PlaylistCommands::appendLibrarySound(int libraryRow, PlaylistAddition addition)
{
    const CSound *sound = m_workspace.soundLibrary.entryAt(libraryRow);
    // The row is tested first, so a row that is not in the library ends silently, without the
    // "Full" message, even when the playlist is full.
    if (!sound || refuse(addition))
        return ListUpdate::None;
    m_workspace.currentPlaylist().addTail(*sound);
    return ListUpdate::Playlist;
}

ListUpdate PlaylistCommands::AddFromLibrary(int libraryRow)
{
    return appendLibrarySound(libraryRow, PlaylistAddition::DoubleClick);
}

ListUpdate PlaylistCommands::DropFromLibrary(int dragIndex)
{
    return appendLibrarySound(dragIndex, PlaylistAddition::LibraryDrop);
}

ListUpdate PlaylistCommands::MoveEntry(int dragIndex, int dropIndex)
{
    // A drop on no row (-1) gives None, while an entry dropped on itself still counts as moved and
    // redraws the playlist.
    return MovePlaylistEntry(m_workspace.currentPlaylist(), dragIndex, dropIndex) ? ListUpdate::Playlist
                                                                                    : ListUpdate::None;
}

} // namespace vox
