#pragma once

#include "common/userport.h"
#include "editor/session/optionsform.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;

namespace vox {

// "Options": external mode, control mode, sound output, busy level and pull-high resistor of a
// copy of the project's options. OK writes them back into the copy; every other ending leaves
// the copy as it came.
class COptionsDlg : public QDialog
{
    Q_OBJECT

public:
    COptionsDlg(const COptions &options, MessageSink &sink, QWidget *parent = nullptr);

    // The options as the dialog leaves them: changed only by OK.
    const COptions &options() const { return m_options; }

    QButtonGroup *controlModes() const { return m_controlModes; }
    QButtonGroup *soundOutputs() const { return m_soundOutputs; }
    QButtonGroup *busyModes() const { return m_busyModes; }
    QCheckBox *externalMode() const { return m_externalMode; }
    QCheckBox *pullHighResistor() const { return m_pullHighResistor; }
    QCheckBox *backgroundMusic() const { return m_backgroundMusic; }

private:
    QWidget *makeControlModeGroup();
    QWidget *makeTwoChoiceGroup(const QString &title, QButtonGroup *group, const QString &one, const QString &zero,
                                std::optional<int> selected);
    void showBackgroundMusic();
    void acceptOptions();

    COptions m_options;
    OptionsForm m_form;
    MessageSink &m_sink;
    QCheckBox *m_externalMode;
    QCheckBox *m_pullHighResistor;
    QCheckBox *m_backgroundMusic;
    QButtonGroup *m_controlModes;
    QButtonGroup *m_soundOutputs;
    QButtonGroup *m_busyModes;
};

} // namespace vox
