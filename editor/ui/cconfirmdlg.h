#pragma once

#include <QDialog>

namespace vox {

// The small confirmation box of the delete commands ("Confirm ?", "Confirm Delete ?") with OK
// and Cancel. Only OK confirms; Cancel, Escape and the close box do not.
class CConfirmDlg : public QDialog
{
    Q_OBJECT

public:
    CConfirmDlg(const QString &caption, const QString &text, QWidget *parent = nullptr);

    bool confirmed();
};

} // namespace vox
