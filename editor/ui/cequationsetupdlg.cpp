/*
 * Edits one number per key in a grid of line edits, with an EquationSetupForm holding the values.
 * Typing goes from a field to the form, which may refuse it; the form's text then goes back into
 * the field. Restoring the defaults changes the form first and refreshes the fields from it.
 */
#include "editor/ui/cequationsetupdlg.h"

#include "editor/ui/keygrid.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vox {

CEquationSetupDlg::CEquationSetupDlg(const CEquation &equations, int controlMode, MessageSink &sink, QWidget *parent)
    : SetupDialog(parent)
    , m_form(equations, controlMode, sink)
{
    setWindowTitle(tr("Equation Setup"));
    // Keeps out signs, spaces and letters but lets a field be emptied; the range is not checked
    // here.
    auto *digitsOnly = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    for (int key = 0; key < kKeyCount; ++key) {
        auto *field = new QLineEdit(this);
        field->setValidator(digitsOnly);
        field->setMaxLength(10);
        field->setFixedWidth(fontMetrics().horizontalAdvance("00000") + 12);
        field->setEnabled(m_form.isEnabled(key));
        // textEdited fires for the user's typing but not for setText(), so writing the form's text
        // back does not call fieldEdited() again.
        connect(field, &QLineEdit::textEdited, this, [this, key](const QString &text) { fieldEdited(key, text); });
        m_fields[static_cast<std::size_t>(key)] = field;
    }
    showTexts();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(MakeKeyGrid(std::vector<QWidget *>(m_fields.begin(), m_fields.end())));
    layout->addWidget(new QLabel(tr("Input Range : 0 - 219"), this));
    layout->addWidget(makeButtons());
}

void CEquationSetupDlg::fieldEdited(int key, const QString &text)
{
    // A refused text is replaced by what the form holds, so field and form stay in step.
    if (!m_form.SetText(key, text.toStdString()))
        m_fields[static_cast<std::size_t>(key)]->setText(QString::fromStdString(m_form.text(key)));
}

void CEquationSetupDlg::showTexts()
{
    for (int key = 0; key < kKeyCount; ++key)
        m_fields[static_cast<std::size_t>(key)]->setText(QString::fromStdString(m_form.text(key)));
}

void CEquationSetupDlg::showDefault()
{
    m_form.SetDefault();
    showTexts();
}

} // namespace vox
