#pragma once

#include "common/userport.h"
#include "editor/project/listupdate.h"
#include "editor/project/playlistunits.h"
#include "editor/project/workspace.h"

#include <array>
#include <optional>

namespace vox {

// The commands that edit the current equation's playlist: the playlist's context menu, the
// double clicks on either list and the drops onto the playlist. Each reads the current equation
// when it starts, tells the user about refusals through the port and answers which lists the
// window redraws. `selectedRow` is the playlist's first selected row (the insertion point).
class PlaylistCommands
{
public:
    PlaylistCommands(Workspace &workspace, UserPort &port);

    static constexpr std::array<int, 6> kFixedSilences = {10, 20, 50, 100, 200, 300};

    ListUpdate InsertSound(std::optional<int> selectedRow);
    ListUpdate InsertUserSilence(std::optional<int> selectedRow);
    ListUpdate InsertFixedSilence(int lengthMs, std::optional<int> selectedRow);
    ListUpdate Delete(std::optional<int> selectedRow);
    ListUpdate Empty();
    // A double click on a playlist row: replace the entry in place (picker or silence dialog).
    ListUpdate ChangeEntry(std::optional<int> selectedRow);
    // A double click on a library row: append that sound.
    ListUpdate AddFromLibrary(int libraryRow);
    // A library row dropped on the playlist: append that sound, wherever it was dropped.
    ListUpdate DropFromLibrary(int dragIndex);
    // A playlist row dropped on another: the entry moves to `dropIndex` (-1: dropped on no row).
    ListUpdate MoveEntry(int dragIndex, int dropIndex);

    // The library picker over the whole library; nullopt when cancelled.
    static std::optional<int> PickLibrarySound(const CSoundList &library, UserPort &port);

    // The window's redraw, run before a closing message.
    void setRedraw(RedrawLists redraw) { m_redraw = std::move(redraw); }

private:
    bool refuse(PlaylistAddition addition);
    ListUpdate appendLibrarySound(int libraryRow, PlaylistAddition addition);

    Workspace &m_workspace;
    UserPort &m_port;
    RedrawLists m_redraw;
};

} // namespace vox
