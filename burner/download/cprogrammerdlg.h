#pragma once

#include "burner/driver/programmercatalog.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace vox {
class UserPort;
}

namespace qb {

class C_USBCmd;

// "Programmer…": lists the simulated chip and the programmers the driver offers, each with its
// device or port field, tries the choice on Test, and on OK saves it where the driver reads it.
class C_ProgrammerDlg : public QDialog
{
    Q_OBJECT
public:
    C_ProgrammerDlg(C_USBCmd &driver, vox::UserPort &port, QWidget *parent = nullptr);

    // The setting the list and the field make now.
    std::string Setting() const;
    // The flashrom chip named in the chip field (for flashrom's programmers only).
    std::string Chip() const;

    void OnTest();
    // OK: saves the choice; the dialog stays open when it cannot.
    void accept() override;

private:
    void showEntry(int row);
    const ProgrammerEntry *currentEntry() const;

    C_USBCmd &m_driver;
    vox::UserPort &m_port;
    std::vector<ProgrammerEntry> m_entries;
    QListWidget *m_list;
    QLabel *m_fieldLabel;
    QLineEdit *m_field;
    QLabel *m_chipLabel;
    QComboBox *m_chip; // offers the chips a probe found matching
    QLabel *m_result;
};

} // namespace qb
