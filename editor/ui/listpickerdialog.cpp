/*
 * Shows the rows in a list with OK and Cancel, and turns the way the dialog ended into a row index
 * or nothing.
 */
#include "editor/ui/listpickerdialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace vox {

ListPickerDialog::ListPickerDialog(const QString &caption, const QStringList &rows, QWidget *parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setWindowTitle(caption);
    m_list->addItems(rows);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

std::optional<int> ListPickerDialog::pick()
{
    // A current row need not be selected, so both are tested; the row test comes first because
    // currentItem() is null when there is no current row.
    if (exec() != QDialog::Accepted || m_list->currentRow() < 0 || !m_list->currentItem()->isSelected())
        return std::nullopt;
    return m_list->currentRow();
}

} // namespace vox
