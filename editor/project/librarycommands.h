#pragma once

#include "common/text.h"

#include "common/userport.h"
#include "editor/project/listupdate.h"
#include "editor/project/workspace.h"

#include <optional>
#include <string>

namespace vox {

// Delete and Empty of the sound library's context menu. Both ask for confirmation, remove the
// sounds' copies from the sound folder and every use of the sounds from the 220 equations.
class LibraryCommands
{
public:
    LibraryCommands(Workspace &workspace, UserPort &port);

    // Deletes the library sound of the first selected row; nothing happens with no row.
    ListUpdate Delete(std::optional<int> selectedRow);
    ListUpdate Empty();


    // The window's redraw, run before a closing message.
    void setRedraw(RedrawLists redraw) { m_redraw = std::move(redraw); }

private:
    Workspace &m_workspace;
    UserPort &m_port;
    RedrawLists m_redraw;
};

// Removes the library sound at `index`, every use of it in the equations, then its copy in the
// sound folder. A copy that is already gone is no failure. False with `error` set when the copy
// could not be removed; the entry and its uses are gone either way.
bool RemoveLibrarySound(Workspace &workspace, int index, Text &error);

// Removes the copies of the library sounds in order. When all are gone the library and every
// equation are emptied; when one cannot be removed the removal stops there, the sounds whose
// copies are gone leave the library (and the equations), the others stay, and `error` says why.
// Answers how many sounds stayed in the library.
int EmptyLibrary(Workspace &workspace, Text &error);

} // namespace vox
