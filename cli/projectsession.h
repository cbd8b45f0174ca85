#pragma once

#include "cli/consoleport.h"
#include "common/programfolder.h"
#include "editor/project/programtexts.h"
#include "editor/project/workspace.h"
#include "editor/session/editorsession.h"

#include <string>

namespace vox::cli {

// A project opened by a vxtool command: the workspace, the console port and the project
// commands over them. Failures have been reported on standard error.
//
// The project's lock is held from before the project is read until the session ends: shared by
// a command that only reads it, exclusive by one that changes it, so that two programs changing
// one project take turns and neither loses the other's change. A change of the sound folder goes
// through the editing session as one step (`change`), which saves the file with it, so that a
// command stopped part-way leaves a project the next run puts right.
class ProjectSession
{
public:
    ProjectSession()
        : m_workspace(ProgramFolder())
        , m_session(m_workspace, m_port)
    {
    }

    bool open(const std::string &projectFile, LockMode mode)
    {
        if (!m_session.commands().HoldProjectLock(projectFile, mode) || !m_session.OpenProjectFile(projectFile))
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
    bool save() { return m_session.commands().SaveProject(); }
    // A change of the sound folder (see EditorSession::Change): false when it did not happen.
    bool change(const std::vector<std::string> &namesAtRisk, const std::function<void()> &change,
                bool movesCopies = false)
    {
        return m_session.Change(
            namesAtRisk,
            [&] {
                change();
                return std::string("vxtool");
            },
            movesCopies);
    }

    Workspace &workspace() { return m_workspace; }
    ConsolePort &port() { return m_port; }
    ProjectCommands &commands() { return m_session.commands(); }
    EditorSession &editor() { return m_session; }

private:
    ConsolePort m_port;
    Workspace m_workspace;
    EditorSession m_session;
};

} // namespace vox::cli
