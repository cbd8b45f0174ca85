#pragma once

#include <QDialogButtonBox>

#include <functional>

class QDialog;

namespace vox {

// The "OK" and "Cancel" buttons of the editor's dialogs: OK is the default button and runs
// `onOk`; Cancel rejects the dialog.
QDialogButtonBox *MakeOkCancelButtons(QDialog *dialog, std::function<void()> onOk);

} // namespace vox
