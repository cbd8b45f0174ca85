#pragma once

#include "cli/consoleport.h"
#include "common/programfolder.h"
#include "editor/project/projectcommands.h"
#include "editor/project/workspace.h"

#include <string>

namespace vox::cli {

// A project opened by a vxtool command: the workspace, the console port and the project
// commands over them. Failures have been reported on standard error.
class ProjectSession
{
public:
    ProjectSession()
        : m_workspace(ProgramFolder())
        , m_commands(m_workspace, m_port)
    {
    }

    bool open(const std::string &projectFile) { return m_commands.OpenProjectFile(projectFile); }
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
