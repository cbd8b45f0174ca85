/*
 * Keeps a working copy of the equation numbers together with the text shown for each key. The
 * constructor, user edits and the default all go through SetText, so number and text change
 * together and every stored number stays within 0 to kHighestEquation. The control mode decides
 * only which fields are enabled, not which are checked.
 */
#include "editor/session/equationsetupform.h"

#include "editor/project/coptions.h"
#include "editor/project/programtexts.h"
#include "editor/project/silenceinput.h"

#include <limits>

namespace vox {

unsigned long long FieldNumber(const std::string &text)
{
    const long value = LeadingInteger(text);
    // A negative value becomes the largest unsigned number, so the single upper-bound test in
    // SetText refuses it too: -1 fails just as 220 does.
    return value < 0 ? std::numeric_limits<unsigned long long>::max() : static_cast<unsigned long long>(value);
}

EquationSetupForm::EquationSetupForm(const CEquation &equations, int controlMode, MessageSink &sink)
    : m_equations(equations)
    , m_sink(sink)
{
    for (int key = 0; key < kKeyCount; ++key)
        SetText(key, std::to_string(equations.equationNumber[static_cast<std::size_t>(key)]));
    switch (static_cast<ControlMode>(controlMode)) {
    // Both ends count, so keys 1 to 3 and 5 to 10 are enabled and key 4 is not.
    case ControlMode::OneLine: m_enabled = KeysIn({{1, 3}, {5, 10}}); break;
    case ControlMode::ThreeLine: m_enabled = KeysIn({{1, 1}, {5, 10}}); break;
    case ControlMode::Mp3: m_enabled = KeysIn({{7, 10}}); break;
    case ControlMode::ParallelPort: m_enabled = KeysIn({{1, 1}}); break;
    case ControlMode::Extended:
    case ControlMode::KeyMode: m_enabled = KeysIn({{1, 10}}); break;
    default: m_enabled = AllKeys(); break; // Matrix 3x8 and unknown modes
    }
}

bool EquationSetupForm::SetText(int key, const std::string &text)
{
    const auto index = static_cast<std::size_t>(key);
    const unsigned long long number = FieldNumber(text);
    if (number <= kHighestEquation) {
        m_equations.equationNumber[index] = static_cast<std::int32_t>(number);
        // The text is kept as typed, not rewritten from the number.
        m_texts[index] = text;
        return true;
    }
    m_equations.equationNumber[index] = 0;
    m_texts[index].assign(1, '0'); // not = "0": GCC 12 warns wrongly (-Wrestrict) on that form
    m_sink.showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "Error"), MessageIcon::Error);
    return false;
}

void EquationSetupForm::SetDefault()
{
    for (int key = 0; key < kKeyCount; ++key)
        SetText(key, std::to_string(key));
}

} // namespace vox
