#pragma once

#include "cli/consoleport.h"
#include "common/programfolder.h"
#include "editor/project/programtexts.h"
#include "editor/project/projectcommands.h"
#include "editor/project/workspace.h"

#include <string>

namespace vox::cli {

// A project opened by a vxtool command: the workspace, the console port and the project
// commands over them. Failures have been reported on standard error.
//
// The project's lock is held from before the project is read until the session ends: shared by
// a command that only reads it, exclusive by one that changes it, so that two programs changing
// one project take turns and neither loses the other's change.
class ProjectSession
{
public:
    ProjectSession()
        : m_workspace(ProgramFolder())
        , m_commands(m_workspace, m_port)
    {
    }

    bool open(const std::string &projectFile, LockMode mode)
    {
        if (!m_commands.HoldProjectLock(projectFile, mode) || !m_commands.OpenProjectFile(projectFile))
            return false;
        if (mode == LockMode::Exclusive && m_workspace.readOnly) {
            m_port.showMessage(kProgramTitle,
                               VOX_TEXT("vxtool", "The project file %1 cannot be written; it was not changed.")
                                   .arg(projectFile),
                               MessageIcon::Error);
            return false;
        }
        return true;
    }
    bool save() { return m_commands.SaveProject(); }

    Workspace &workspace() { return m_workspace; }
    ConsolePort &port() { return m_port; }
    ProjectCommands &commands() { return m_commands; }

private:
    ConsolePort m_port;
    Workspace m_workspace;
    ProjectCommands m_commands;
};

} // namespace vox::cli
