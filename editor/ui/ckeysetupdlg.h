#pragma once

#include "editor/session/keysetupform.h"
#include "editor/ui/setupdialog.h"

#include <array>

class QComboBox;

namespace vox {

// "Key Setup": the function of each of the 24 keys, in three columns of eight lists.
class CKeySetupDlg : public SetupDialog
{
    Q_OBJECT

public:
    CKeySetupDlg(const CKey &keys, int controlMode, QWidget *parent = nullptr);

    const CKey &keys() const { return m_form.keys(); }
    QComboBox *keyList(int key) const { return m_lists[static_cast<std::size_t>(key)]; }

protected:
    void showDefault() override;

private:
    void showForm();

    KeySetupForm m_form;
    std::array<QComboBox *, kKeyCount> m_lists{};
};

} // namespace vox
