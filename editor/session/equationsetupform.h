#pragma once

#include "common/userport.h"
#include "editor/project/cequation.h"
#include "editor/session/keyset.h"

#include <array>
#include <string>

namespace vox {

// The "Equation Setup" dialog's fields and rules, apart from any widget. Every change of a
// field's text is checked at once: a number above 219 shows "Error" and the field becomes "0".
class EquationSetupForm
{
public:
    // Opens on `equations`: every field is set through the check, so a stored number outside 0
    // to 219 shows "Error" and becomes 0 while the dialog opens.
    EquationSetupForm(const CEquation &equations, int controlMode, MessageSink &sink);

    const CEquation &equations() const { return m_equations; }
    const std::string &text(int key) const { return m_texts[static_cast<std::size_t>(key)]; }
    bool isEnabled(int key) const { return m_enabled[static_cast<std::size_t>(key)]; }

    // The text of field `key` (0 for "Key 1") changed to `text`. Answers false when the text was
    // refused and replaced by "0".
    bool SetText(int key, const std::string &text);
    // "Default" (never shown): key k plays equation k-1.
    void SetDefault();

    static constexpr int kHighestEquation = 219;

private:
    CEquation m_equations;
    std::array<std::string, kKeyCount> m_texts;
    KeySet m_enabled{};
    MessageSink &m_sink;
};

// A field's text as a number (LeadingInteger).
// Answers the value as the field check sees it, a negative number taken as unsigned (so above 219).
unsigned long long FieldNumber(const std::string &text);

} // namespace vox
