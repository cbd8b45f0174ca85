#include "editor/ui/setupdialog.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace vox {

SetupDialog::SetupDialog(QWidget *parent)
    : QDialog(parent)
{
}

QDialogButtonBox *SetupDialog::makeButtons()
{
    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    QPushButton *defaults = buttons->addButton("Default", QDialogButtonBox::ResetRole);
    defaults->setObjectName("defaultButton");
    defaults->hide(); // present, never shown
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_endedThroughCancel = true;
        reject();
    });
    connect(defaults, &QPushButton::clicked, this, [this] { showDefault(); });
    return buttons;
}

} // namespace vox
