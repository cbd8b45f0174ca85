/*
 * Builds one combo box per key, all filled with the same function names in code order, so position
 * n carries the name of code n. A pick by the user goes to m_form through Choose. In the other
 * direction showForm copies the form into the lists, once at construction and again after
 * showDefault.
 */
#include "editor/ui/ckeysetupdlg.h"

#include "editor/ui/coretexts.h"
#include "editor/ui/keygrid.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace vox {

CKeySetupDlg::CKeySetupDlg(const CKey &keys, int controlMode, QWidget *parent)
    : SetupDialog(parent)
    , m_form(keys, controlMode)
{
    setWindowTitle(tr("Key Setup"));
    QStringList texts;
    for (int code = 0; code < kKeyFunctionCount; ++code)
        texts << CoreText(KeyFunctionName(code));
    for (int key = 0; key < kKeyCount; ++key) {
        auto *list = new QComboBox(this);
        list->addItems(texts);
        list->setMaxVisibleItems(kKeyFunctionCount);
        list->setEnabled(m_form.isEnabled(key));
        // Only the user's choice changes the record; what the program selects is display only.
        connect(list, &QComboBox::activated, this, [this, key](int position) { m_form.Choose(key, position); });
        m_lists[static_cast<std::size_t>(key)] = list;
    }
    showForm();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(MakeKeyGrid(std::vector<QWidget *>(m_lists.begin(), m_lists.end())));
    layout->addWidget(makeButtons());
}

void CKeySetupDlg::showForm()
{
    // A key with no shown value gets index -1, which leaves its list blank.
    for (int key = 0; key < kKeyCount; ++key)
        m_lists[static_cast<std::size_t>(key)]->setCurrentIndex(m_form.shown(key).value_or(-1));
}

void CKeySetupDlg::showDefault()
{
    m_form.ShowDefault();
    showForm();
}

} // namespace vox
