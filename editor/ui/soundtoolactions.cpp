/*
 * Carries out a sound edit in three steps: plan it, show the plan, and apply that same plan once
 * the user agrees. Errors and edits that would change nothing are reported through the port as
 * warnings; only a successful Apply makes run return true.
 */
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
    // No row, or a row without an entry, ends the call without any message.
    const CSound *entry = row ? m_workspace.soundLibrary.entryAt(*row) : nullptr;
    if (!entry)
        return false;
    SoundEditPlan plan;
    Text error;
    if (!m_tools.Plan(*row, tool, SoundToolSettings{}, plan, error)) {
        report(error);
        return false;
    }
    // An unneeded edit stops before the dialog, so the user is not asked to agree to nothing.
    if (!plan.changes) {
        report(LeftAsIsText(plan, entry->name));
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

Text SoundToolActions::LeftAsIsText(const SoundEditPlan &plan, const std::string &name)
{
    // These defaults must match the settings run passes to Plan; otherwise the message would quote
    // a different target from the one the sound was measured against.
    const SoundToolSettings settings;
    switch (plan.leftAsIs) {
    case LeftAsIs::NoSilenceToTrim:
        return VOX_TEXT("vox::SoundToolActions", "%1 has no silence to trim.").arg(name);
    case LeftAsIs::Silent:
        return plan.tool == SoundTool::Trim
                   ? VOX_TEXT("vox::SoundToolActions", "%1 is silent throughout: a trim would leave nothing of it.").arg(name)
                   : VOX_TEXT("vox::SoundToolActions", "%1 is silent: there is nothing to level.").arg(name);
    case LeftAsIs::AtTarget:
        //: %2 is a loudness difference, %3 the loudness Level brings sounds to
        return VOX_TEXT("vox::SoundToolActions", "%1 is already within %2 LU of %3 LUFS: it is left as it is.")
            .arg(name)
            .arg(QString::number(kLevelToleranceLu, 'f', 1).toStdString())
            .arg(QString::number(settings.targetLufs, 'f', 1).toStdString());
    }
    return Text();
}

void SoundToolActions::report(const Text &text)
{
    m_port.showMessage(kProgramTitle, text, MessageIcon::Warning);
}

} // namespace vox
