/*
 * Asks for a silence length as a number and a unit, and hands it back in milliseconds. OK passes
 * the text, the unit and the playlist's units to EvaluateSilenceInput, whose result either closes
 * the dialog or brings up a warning.
 */
#include "editor/ui/caddsilencedlg.h"

#include "editor/project/programtexts.h"
#include "editor/project/silenceinput.h"
#include "editor/ui/okcancelbuttons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vox {

CAddSilenceDlg::CAddSilenceDlg(int playlistUnits, MessageSink &sink, QWidget *parent)
    : QDialog(parent)
    , m_playlistUnits(playlistUnits)
    , m_sink(sink)
    , m_edit(new QLineEdit(this))
    , m_unit(new QComboBox(this))
{
    setWindowTitle(tr("Add Silence"));
    // okClicked() tells the units apart by index, so their order matters: 1 is seconds, anything
    // else 10 ms.
    m_unit->addItems({tr("10ms"), tr("s")});
    m_unit->setCurrentIndex(0);

    auto *row = new QHBoxLayout;
    row->addWidget(m_edit);
    row->addWidget(new QLabel(tr("X"), this));
    row->addWidget(m_unit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Input a silence time"), this));
    layout->addLayout(row);
    layout->addWidget(MakeOkCancelButtons(this, [this] { okClicked(); }));
}

std::optional<int> CAddSilenceDlg::chooseDuration()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_durationMs;
}

void CAddSilenceDlg::okClicked()
{
    const SilenceUnit unit = m_unit->currentIndex() == 1 ? SilenceUnit::Seconds : SilenceUnit::TenMilliseconds;
    const SilenceInputResult result = EvaluateSilenceInput(m_edit->text().toStdString(), unit, m_playlistUnits);
    // Without a duration the dialog is not accepted, so it stays open with the typed text for
    // another try.
    if (!result.durationMs) {
        m_sink.showMessage(kProgramName, result.message, MessageIcon::Warning);
        return;
    }
    // Stored before accept() ends exec(), since chooseDuration() then returns it.
    m_durationMs = *result.durationMs;
    accept();
}

} // namespace vox
