#pragma once

#include "common/userport.h"
#include "editor/project/workspace.h"
#include "editor/soundtools/librarysoundtools.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace vox {

// "Trim silence" and "Level loudness" of the library's context menu: work the edit out, show it
// in the before-and-after dialog, and write it when the user agrees. Each edit keeps the sound's
// previous copy aside, so that it is one step to undo.
class SoundToolActions
{
public:
    SoundToolActions(Workspace &workspace, UserPort &port);

    // True when the library changed.
    bool run(SoundTool tool, std::optional<int> row, QWidget *parent);
    // Puts the copy of the last edit back; true when the library changed.
    bool undo();
    bool canUndo() const { return !m_setAside.empty(); }
    // The set-aside copies belong to the project that was open: a new, opened or closed project
    // forgets them.
    void forget() { m_setAside.clear(); }

private:
    void report(const std::string &text);

    Workspace &m_workspace;
    UserPort &m_port;
    LibrarySoundTools m_tools;
    std::vector<SetAsideSound> m_setAside;
};

} // namespace vox
