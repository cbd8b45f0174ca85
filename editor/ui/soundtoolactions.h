#pragma once

#include "common/userport.h"
#include "editor/project/workspace.h"
#include "editor/soundtools/librarysoundtools.h"

#include <QString>

#include <optional>

class QWidget;

namespace vox {

// "Trim silence" and "Level loudness" of the library's context menu: work the edit out, show it
// in the before-and-after dialog, and write it when the user agrees. The window records each edit
// as one step of its undo history.
class SoundToolActions
{
public:
    SoundToolActions(Workspace &workspace, UserPort &port);

    // True when the library changed.
    bool run(SoundTool tool, std::optional<int> row, QWidget *parent);
private:
    // Why the edit of the sound `name` leaves it as it is.
    static Text LeftAsIsText(const SoundEditPlan &plan, const std::string &name);
    void report(const Text &text);

    Workspace &m_workspace;
    UserPort &m_port;
    LibrarySoundTools m_tools;
};

} // namespace vox
