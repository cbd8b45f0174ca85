/*
 * Shows a caption and a centred text over OK and Cancel, and reports whether the dialog was
 * accepted.
 */
#include "editor/ui/cconfirmdlg.h"

#include "editor/ui/okcancelbuttons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vox {

CConfirmDlg::CConfirmDlg(const QString &caption, const QString &text, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(text, this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    layout->addWidget(MakeOkCancelButtons(this, [this] { accept(); }));
    // Ties the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool CConfirmDlg::confirmed()
{
    return exec() == QDialog::Accepted;
}

} // namespace vox
