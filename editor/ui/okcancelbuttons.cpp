/*
 * Builds a button box whose OK runs the caller's function and whose Cancel rejects the dialog.
 */
#include "editor/ui/okcancelbuttons.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

namespace vox {

QDialogButtonBox *MakeOkCancelButtons(QDialog *dialog, std::function<void()> onOk)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(QCoreApplication::translate("OkCancelButtons", "OK"),
                                         QDialogButtonBox::AcceptRole);
    buttons->addButton(QCoreApplication::translate("OkCancelButtons", "Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    // OK does not accept the dialog by itself, so onOk must close it; the connection ends when the
    // dialog is destroyed.
    QObject::connect(ok, &QPushButton::clicked, dialog, std::move(onOk));
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace vox
