#pragma once

#include "editor/project/ckey.h"
#include "editor/session/keyset.h"

#include <array>
#include <optional>

namespace vox {

// The "Key Setup" dialog's lists and rules, apart from any widget. The record changes only
// through the user's choices; what the program shows on opening (or "Default") is display only.
class KeySetupForm
{
public:
    KeySetupForm(const CKey &keys, int controlMode);

    // The record the dialog hands back unless it ends through "Cancel".
    const CKey &keys() const { return m_keys; }
    // The position shown in list k (0 for "Key 1"); none for a code without a text.
    std::optional<int> shown(int key) const { return m_shown[static_cast<std::size_t>(key)]; }
    bool isEnabled(int key) const { return m_enabled[static_cast<std::size_t>(key)]; }

    // The user chose the entry at `position` in list `key`.
    void Choose(int key, int position);
    // "Default" (never shown): every list shows "No Function"; the record keeps its values.
    void ShowDefault();

private:
    void show(const KeySet &keys, int position);

    CKey m_keys;
    std::array<std::optional<int>, kKeyCount> m_shown{};
    KeySet m_enabled{};
};

} // namespace vox
