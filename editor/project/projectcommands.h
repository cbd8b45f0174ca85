#pragma once

#include "common/userport.h"
#include "editor/project/projectfile.h"
#include "editor/project/workspace.h"

#include <string>

namespace vox {

// The project commands New, Open, Save, Save As, Close and Exit. Each runs its steps against the
// workspace and talks to the user through the port; the window redraws from the workspace after.
// A command that stops on a failure has told the user why and answers false.
class ProjectCommands
{
public:
    ProjectCommands(Workspace &workspace, UserPort &port);

    bool NewProject();
    bool OpenProject();
    bool Save();
    bool SaveAsProject();
    bool CloseProject();
    // Answers whether the window may close: false when the open project could not be saved.
    bool Exit();

    // Writes the open project to its own file; does nothing with no project open.
    bool SaveProject();
    // The steps of Open after the file choice: used by Open and by vxtool.
    bool OpenProjectFile(const std::string &path);

private:
    bool writeProjectFile(const ProjectContent &content, const std::string &path);
    void leaveProject();

    Workspace &m_workspace;
    UserPort &m_port;
};

} // namespace vox
