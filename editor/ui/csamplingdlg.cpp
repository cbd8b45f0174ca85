/*
 * Lists the rates as plain text and turns the double-clicked line back into a number, so the text
 * is the only link between a line and its rate. A result of 0 means no choice and rejects the
 * dialog.
 */
#include "editor/ui/csamplingdlg.h"

#include "editor/audio/samplingrates.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace vox {

CSamplingDlg::CSamplingDlg(const std::vector<int> &rates, QWidget *parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setWindowTitle(tr("Choose Sampling Rate"));
    for (int rate : rates)
        m_list->addItem(QString::number(rate));
    m_list->addItem(QString());
    m_list->setCurrentRow(-1);
    // Leaves room for one row more than the list holds: 3 rates and the empty line make 4 rows, so
    // 5 row heights. The empty line also gives row 0 a size when no rates are passed.
    m_list->setMinimumHeight(m_list->sizeHintForRow(0) * (m_list->count() + 1));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CSamplingDlg::lineDoubleClicked);
}

std::optional<int> CSamplingDlg::chooseRate()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_chosenRate;
}

void CSamplingDlg::lineDoubleClicked(QListWidgetItem *item)
{
    m_chosenRate = RateOfDialogLine(item->text().toStdString());
    if (m_chosenRate != 0)
        accept();
    else
        reject();
}

// The dialog has no buttons: Enter ends it as cancelled, like Escape.
void CSamplingDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vox
