/*
 * Lets the user pick a programmer, try it and save it. The catalog entries fill the list, and the
 * selected row decides the field's label and hint and whether the chip box is shown. Setting() and
 * Chip() build the choice from the widgets each time they are called, so Test and OK work on what
 * is on screen at that moment. Test may refill the chip box with the definitions the driver found
 * matching, after which the user picks one and tests again. OK saves the choice and closes the
 * driver's session.
 */
#include "burner/download/cprogrammerdlg.h"

#include "burner/driver/cusbcmd.h"
#include "burner/driver/programmerconfig.h"
#include "common/qt/translatedtext.h"
#include "common/userport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qb {

namespace {

QString qt(const std::string &text)
{
    return QString::fromStdString(text);
}

QLabel *wrappedLabel(const QString &text = {})
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

C_ProgrammerDlg::C_ProgrammerDlg(C_USBCmd &driver, vox::UserPort &port, QWidget *parent)
    : QDialog(parent), m_driver(driver), m_port(port), m_entries(ProgrammerCatalog::Entries(driver.Backends())),
      m_list(new QListWidget), m_fieldLabel(new QLabel), m_field(new QLineEdit),
      m_chipLabel(new QLabel(QStringLiteral("Chip (when several definitions match):"))), m_chip(new QComboBox),
      m_result(wrappedLabel())
{
    setWindowTitle(QStringLiteral("Programmer"));
    m_list->setObjectName("programmerList");
    m_field->setObjectName("programmerField");
    m_result->setObjectName("programmerResult");
    m_chip->setObjectName("programmerChip");
    // Editable, so a chip can be typed in before a probe has offered candidates, and the saved
    // name can be shown without being a list item.
    m_chip->setEditable(true);
    m_chip->setEditText(qt(ProgrammerConfig::SavedChip()));
    for (const ProgrammerEntry &entry : m_entries)
        m_list->addItem(qt(entry.label));

    auto *test = new QPushButton(QStringLiteral("&Test"));
    test->setObjectName("programmerTest");
    test->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto *testRow = new QHBoxLayout;
    testRow->addWidget(test);
    testRow->addWidget(m_result, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(QStringLiteral("How QuickBurner reaches the module's flash. The choice is saved in %1.")
                                       .arg(qt(ProgrammerConfig::File().string()))));
    // Shown only when the variable is set, because a choice saved here would then seem to have no
    // effect.
    if (const auto fromEnvironment = ProgrammerConfig::FromEnvironment()) {
        auto *warning = wrappedLabel(QStringLiteral("RK4500_PROGRAMMER=%1 is set in the environment: the driver "
                                                    "takes it before the choice saved here.")
                                         .arg(qt(*fromEnvironment)));
        warning->setObjectName("environmentWarning");
        layout->addWidget(warning);
    }
    layout->addWidget(m_list, 1);
    layout->addWidget(m_fieldLabel);
    layout->addWidget(m_field);
    layout->addWidget(m_chipLabel);
    layout->addWidget(m_chip);
    layout->addLayout(testRow);
    layout->addWidget(buttons);
    resize(480, 420);

    connect(m_list, &QListWidget::currentRowChanged, this, &C_ProgrammerDlg::showEntry);
    connect(test, &QPushButton::clicked, this, &C_ProgrammerDlg::OnTest);
    connect(buttons, &QDialogButtonBox::accepted, this, &C_ProgrammerDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &C_ProgrammerDlg::reject);

    // The saved choice, or the simulated chip for a new user.
    const auto saved = ProgrammerCatalog::Find(m_entries, ProgrammerConfig::Saved());
    {
        // The signal is held back so that showEntry runs once, by the direct call below, even if
        // the row did not change. It clears the field, so the saved text has to be filled in after
        // it.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(saved ? int(saved->first) : 0);
    }
    showEntry(m_list->currentRow());
    if (saved)
        m_field->setText(qt(saved->second));
}

// Gives null when no row is selected (row -1) or the row lies outside the entries; callers test
// for it. List rows and m_entries share the same order, so the row is the index.
const ProgrammerEntry *C_ProgrammerDlg::currentEntry() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < int(m_entries.size()) ? &m_entries[std::size_t(row)] : nullptr;
}

// Ignores its argument and asks the list for the row, so a direct call and the signal act alike.
// The field and the last test result belong to the entry left behind and are cleared.
void C_ProgrammerDlg::showEntry(int)
{
    const ProgrammerEntry *entry = currentEntry();
    m_fieldLabel->setText(entry ? qt(entry->fieldLabel) + ':' : QString());
    m_field->setPlaceholderText(entry ? qt(entry->fieldHint) : QString());
    m_field->clear();
    m_result->clear();
    const bool flashrom = entry && entry->kind == "flashrom";
    m_chipLabel->setVisible(flashrom);
    m_chip->setVisible(flashrom);
}

// Empty for entries of another kind, even if the hidden chip box still holds a name.
std::string C_ProgrammerDlg::Chip() const
{
    const ProgrammerEntry *entry = currentEntry();
    return entry && entry->kind == "flashrom" ? m_chip->currentText().trimmed().toStdString() : std::string();
}

std::string C_ProgrammerDlg::Setting() const
{
    const ProgrammerEntry *entry = currentEntry();
    return entry ? ProgrammerCatalog::Setting(*entry, m_field->text().trimmed().toStdString()) : std::string();
}

void C_ProgrammerDlg::OnTest()
{
    // Painted at once with repaint(), since the probe below holds up the event loop and a normal
    // update would appear only after it.
    m_result->setText(QStringLiteral("Trying %1…").arg(qt(Setting())));
    m_result->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const vox::Text reason = ProgrammerConfig::Try(m_driver, Setting(), Chip());
    QApplication::restoreOverrideCursor();
    // Candidates are asked for only after a failed try; an empty reason means that the programmer
    // answered.
    const std::vector<std::string> candidates = reason.empty() ? std::vector<std::string>() : m_driver.ChipCandidates();
    if (!candidates.empty()) {
        // The probe found several definitions of the chip: one of them is to be named.
        m_chip->clear();
        for (const std::string &chip : candidates)
            m_chip->addItem(qt(chip));
        // Preselects the first candidate, so testing again without a choice tries that one.
        m_chip->setCurrentIndex(0);
        m_result->setText(QStringLiteral("Several chips match: choose one under Chip and test again."));
        return;
    }
    m_result->setText(reason.empty() ? QStringLiteral("The programmer answered.")
                                     : QStringLiteral("No answer: %1").arg(vox::Translated(reason)));
}

void C_ProgrammerDlg::accept()
{
    vox::Text error;
    const ProgrammerEntry *entry = currentEntry();
    // No value means that the entry has no chip to name, while a flashrom entry with an empty box
    // passes an empty string. Save can tell the two apart.
    const std::optional<std::string> chip = entry && entry->kind == "flashrom" ? std::optional(Chip()) : std::nullopt;
    if (!ProgrammerConfig::Save(Setting(), error, chip)) {
        m_port.showMessage(VOX_TEXT("QuickBurner", "Error"),
                           VOX_TEXT("QuickBurner", "The programmer choice cannot be saved.\n%1").arg(error),
                           vox::MessageIcon::Error);
        return;
    }
    m_driver.Close(1); // a session left from a failed open would keep the old choice
    QDialog::accept();
}

} // namespace qb
