/*
 * Inserts and moves playlist entries by row number, checking each row before the list is changed.
 */
#include "editor/project/playlistedits.h"

namespace vox {

void InsertAtInsertionPoint(CSoundList &playlist, std::optional<int> before, const CSound &entry)
{
    if (before && playlist.entryAt(*before))
        playlist.insertBefore(before, entry);
    else
        playlist.addTail(entry);
}

bool MovePlaylistEntry(CSoundList &playlist, int dragIndex, int dropIndex)
{
    const CSound *dragged = playlist.entryAt(dragIndex);
    if (!dragged || !playlist.entryAt(dropIndex))
        return false;
    if (dragIndex == dropIndex)
        return true; // dropped on itself: the order stays
    // Copied first, because removeAt takes away the entry that `dragged` points to.
    const CSound moved = *dragged;
    playlist.removeAt(dragIndex);
    // The removal shifts later rows up by one. In A B C D, dragging row 1 to row 3 leaves A C D
    // with D at row 2, so inserting after row 2 gives A C D B.
    if (dragIndex < dropIndex)
        playlist.insertAfter(dropIndex - 1, moved);
    else
        playlist.insertBefore(dropIndex, moved);
    return true;
}

} // namespace vox
