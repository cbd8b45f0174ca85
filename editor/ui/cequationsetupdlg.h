#pragma once

#include "editor/session/equationsetupform.h"
#include "editor/ui/setupdialog.h"

#include <array>

class QLineEdit;

namespace vox {

// "Equation Setup": which equation each of the 24 keys plays, in three columns of eight
// number-only fields. Every change of a field is checked at once.
class CEquationSetupDlg : public SetupDialog
{
    Q_OBJECT

public:
    CEquationSetupDlg(const CEquation &equations, int controlMode, MessageSink &sink, QWidget *parent = nullptr);

    const CEquation &equations() const { return m_form.equations(); }
    QLineEdit *field(int key) const { return m_fields[static_cast<std::size_t>(key)]; }

protected:
    void showDefault() override;

private:
    void fieldEdited(int key, const QString &text);
    void showTexts();

    EquationSetupForm m_form;
    std::array<QLineEdit *, kKeyCount> m_fields{};
};

} // namespace vox
