#include "editor/ui/setupdialog.h"

#include "editor/ui/okcancelbuttons.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace vox {

SetupDialog::SetupDialog(QWidget *parent)
    : QDialog(parent)
{
}

QDialogButtonBox *SetupDialog::makeButtons()
{
    QDialogButtonBox *buttons = MakeOkCancelButtons(this, [this] { accept(); });
    // Only the Cancel button (not Escape or the close box) discards what was edited.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { m_endedThroughCancel = true; });
    QPushButton *defaults = buttons->addButton(tr("Default"), QDialogButtonBox::ResetRole);
    defaults->setObjectName("defaultButton");
    defaults->hide(); // present, never shown
    connect(defaults, &QPushButton::clicked, this, [this] { showDefault(); });
    return buttons;
}

} // namespace vox
