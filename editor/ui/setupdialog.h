#pragma once

#include <QDialog>

class QDialogButtonBox;

namespace vox {

// A dialog that edits a copy of a record. Its caller copies the record back unless the dialog
// ended through its "Cancel" button: OK, Escape and the close box all keep what was edited.
class SetupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SetupDialog(QWidget *parent = nullptr);

    bool endedThroughCancel() const { return m_endedThroughCancel; }

protected:
    // "OK" (the default button) and "Cancel", right-aligned, plus the hidden "Default" button
    // that both setup dialogs carry.
    QDialogButtonBox *makeButtons();
    // What the hidden "Default" button would do.
    virtual void showDefault() = 0;

private:
    bool m_endedThroughCancel = false;
};

} // namespace vox
