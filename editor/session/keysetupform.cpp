/*
 * Keeps the key record apart from the positions its lists show. The constructor fills the shown
 * positions from the record, then the control mode may cover some of them and choose the enabled
 * lists. Only Choose writes to both; show touches the display alone, so a covered key keeps its
 * stored function.
 */
#include "editor/session/keysetupform.h"

#include "editor/project/coptions.h"

namespace vox {
namespace {

constexpr int kNoFunction = static_cast<int>(KeyFunction::NoFunction);
constexpr int kEdgeRetrigger = static_cast<int>(KeyFunction::EdgeRetrigger);

} // namespace

KeySetupForm::KeySetupForm(const CKey &keys, int controlMode)
    : m_keys(keys)
{
    for (int key = 0; key < kKeyCount; ++key) {
        const int code = keys.keyFunction[static_cast<std::size_t>(key)];
        // A code outside the range leaves the entry empty, so the list shows no position, while
        // the record keeps the code.
        if (code >= 0 && code < kKeyFunctionCount)
            m_shown[static_cast<std::size_t>(key)] = code;
    }
    switch (static_cast<ControlMode>(controlMode)) {
    case ControlMode::OneLine: m_enabled = KeysIn({{1, 3}, {5, 10}}); break;
    // Cases that only call show leave m_enabled all false, so every list is disabled in those
    // modes.
    case ControlMode::ThreeLine: show(KeysIn({{1, 3}}), kNoFunction); break;
    case ControlMode::Mp3: show(KeysIn({{7, 10}}), kNoFunction); break;
    case ControlMode::Matrix3x8: show(AllKeys(), kEdgeRetrigger); break;
    case ControlMode::ParallelPort: m_enabled = KeysIn({{1, 1}}); break;
    case ControlMode::Extended:
    case ControlMode::KeyMode: m_enabled = KeysIn({{1, 10}}); break;
    default: m_enabled = AllKeys(); break;
    }
}

void KeySetupForm::show(const KeySet &keys, int position)
{
    for (int key = 0; key < kKeyCount; ++key)
        if (keys[static_cast<std::size_t>(key)])
            m_shown[static_cast<std::size_t>(key)] = position;
}

void KeySetupForm::Choose(int key, int position)
{
    m_keys.keyFunction[static_cast<std::size_t>(key)] = position;
    m_shown[static_cast<std::size_t>(key)] = position;
}

void KeySetupForm::ShowDefault()
{
    show(AllKeys(), kNoFunction);
}

} // namespace vox
