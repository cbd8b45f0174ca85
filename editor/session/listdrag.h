#pragma once

#include "editor/project/listupdate.h"
#include "editor/session/commandmap.h"

#include <optional>

namespace vox {

class PlaylistCommands;

// What the pointer shows during a drag.
enum class DragPointer { Arrow, NotAllowed };

// A drag of a row between the main window's lists, which the window runs itself: it starts the
// drag, tells every pointer move and the release, and shows the pointer this answers. A library
// row dropped on the playlist joins the end of the current equation; a playlist row dropped on
// another playlist row moves there. Nothing else has an effect.
class ListDrag
{
public:
    // The user pressed the left button on `row` of `source` and moved.
    void start(ListKind source, int row);

    // The pointer moved over `under` (nullopt: over neither list); `rowUnder` is the playlist row
    // under it, -1 for none. A playlist drag remembers the row of its last move over the playlist.
    DragPointer move(std::optional<ListKind> under, int rowUnder);

    // The left button went up over `under`: the drag ends, and its drop runs through `commands`.
    ListUpdate release(std::optional<ListKind> under, PlaylistCommands &commands);

    bool dragging() const { return m_dragging; }
    ListKind dragSource() const { return m_dragSource; }
    int dragIndex() const { return m_dragIndex; }
    int dropIndex() const { return m_dropIndex; }

private:
    bool m_dragging = false;
    ListKind m_dragSource = ListKind::Library;
    int m_dragIndex = -1;
    int m_dropIndex = -1;
};

} // namespace vox
