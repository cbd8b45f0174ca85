#include "editor/ui/soundtoolactions.h"

#include "editor/project/programtexts.h"
#include "editor/ui/csoundtooldlg.h"

namespace vox {

SoundToolActions::SoundToolActions(Workspace &workspace, UserPort &port)
    : m_workspace(workspace)
    , m_port(port)
    , m_tools(workspace)
{
}

bool SoundToolActions::run(SoundTool tool, std::optional<int> row, QWidget *parent)
{
    const CSound *entry = row ? m_workspace.soundLibrary.entryAt(*row) : nullptr;
    if (!entry)
        return false;
    SoundEditPlan plan;
    Text error;
    if (!m_tools.Plan(*row, tool, SoundToolSettings{}, plan, error)) {
        report(error);
        return false;
    }
    if (!plan.changes) {
        report((tool == SoundTool::Trim ? VOX_TEXT("vox::SoundToolActions", "%1 has no silence to trim.")
                                        : VOX_TEXT("vox::SoundToolActions", "%1 is silent: there is nothing to level."))
                   .arg(entry->name));
        return false;
    }
    CSoundToolDlg dialog(QString::fromStdString(entry->name), plan, FlashBytesSaved(plan.before, plan.after), parent);
    if (!dialog.confirmed())
        return false;
    if (!m_tools.Apply(*row, plan, error)) {
        report(error);
        return false;
    }
    return true;
}

void SoundToolActions::report(const Text &text)
{
    m_port.showMessage(kProgramTitle, text, MessageIcon::Warning);
}

} // namespace vox
