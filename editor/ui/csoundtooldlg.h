#pragma once

#include "editor/soundtools/soundedit.h"

#include <QDialog>

class QLabel;

namespace vox {

// Shows what a trim or level would do to a library sound, the figures before and after and the
// flash bytes it saves, before anything changes. OK applies it.
class CSoundToolDlg : public QDialog
{
    Q_OBJECT

public:
    CSoundToolDlg(const QString &soundName, const SoundEditPlan &plan, double bytesSaved, QWidget *parent = nullptr);

    bool confirmed() { return exec() == QDialog::Accepted; }
    // The text of a figure cell, by row (0 length, 1 peak, 2 loudness) and column (0 before, 1 after).
    QString figure(int row, int column) const;
    QString bytesSavedText() const;

private:
    QLabel *m_cells[3][2] = {};
    QLabel *m_bytesSaved = nullptr;
};

} // namespace vox
