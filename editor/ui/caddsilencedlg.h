#pragma once

#include "common/userport.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;

namespace vox {

// "Add Silence": a number and a unit ("10ms" or "s"). OK checks them and stays open with a
// message while they are out of range or the playlist is full.
class CAddSilenceDlg : public QDialog
{
    Q_OBJECT

public:
    CAddSilenceDlg(int playlistUnits, MessageSink &sink, QWidget *parent = nullptr);

    // Runs the dialog: the duration in ms, or nothing when cancelled.
    std::optional<int> chooseDuration();
    QLineEdit *edit() const { return m_edit; }
    QComboBox *unit() const { return m_unit; }

private:
    void okClicked();

    int m_playlistUnits;
    MessageSink &m_sink;
    QLineEdit *m_edit;
    QComboBox *m_unit;
    int m_durationMs = 0;
};

} // namespace vox
