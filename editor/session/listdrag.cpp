/*
 * Tracks one drag from start through moves to release, where it becomes at most one playlist
 * command.
 */
#include "editor/session/listdrag.h"

#include "editor/project/playlistcommands.h"

namespace vox {

void ListDrag::start(ListKind source, int row)
{
    m_dragging = true;
    m_dragSource = source;
    m_dragIndex = row;
    // Forgets the row of an earlier drag, so a release without a move over the playlist moves
    // nothing.
    m_dropIndex = -1;
}

DragPointer ListDrag::move(std::optional<ListKind> under, int rowUnder)
{
    if (!m_dragging || !under)
        return DragPointer::NotAllowed;
    if (m_dragSource == ListKind::Library)
        return DragPointer::Arrow;
    if (*under != ListKind::Playlist)
        return DragPointer::NotAllowed;
    // Moving over the playlist's empty part stores -1 and cancels the earlier target; leaving the
    // playlist keeps it.
    m_dropIndex = rowUnder;
    return DragPointer::Arrow;
}

ListUpdate ListDrag::release(std::optional<ListKind> under, PlaylistCommands &commands)
{
    if (!m_dragging)
        return ListUpdate::None;
    m_dragging = false;
    // An empty optional also compares unequal, so a release over neither list ends here.
    if (under != ListKind::Playlist)
        return ListUpdate::None;
    if (m_dragSource == ListKind::Library)
        return commands.DropFromLibrary(m_dragIndex);
    if (m_dropIndex == -1)
        return ListUpdate::None;
    return commands.MoveEntry(m_dragIndex, m_dropIndex);
}

} // namespace vox
