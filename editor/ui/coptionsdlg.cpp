/*
 * Edits a project's options through m_form, a working state built from the same options as
 * m_options. Check boxes and control modes write to the form as they change, while sound output
 * and busy mode are read from their button groups only on OK. acceptOptions then passes m_options
 * to the form's Accept and closes the dialog.
 */
#include "editor/ui/coptionsdlg.h"

#include "editor/ui/coretexts.h"
#include "editor/ui/okcancelbuttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vox {
namespace {

// The control-mode radio buttons, left column then right; "Extended Mode" is never shown.
struct ModeButton
{
    ControlMode mode;
    int column;
};
// Order within a column sets the row: OneLine lands at row 0 of column 0, Matrix3x8 at row 0 of
// column 1.
constexpr ModeButton kModeButtons[] = {
    {ControlMode::OneLine, 0},   {ControlMode::ThreeLine, 0},    {ControlMode::Mp3, 0},
    {ControlMode::KeyMode, 0},   {ControlMode::Matrix3x8, 1},    {ControlMode::ParallelPort, 1},
    {ControlMode::Extended, 1},
};

} // namespace

COptionsDlg::COptionsDlg(const COptions &options, MessageSink &sink, QWidget *parent)
    : QDialog(parent)
    , m_options(options)
    , m_form(options)
    , m_sink(sink)
    , m_externalMode(new QCheckBox(tr("External Mode"), this))
    , m_pullHighResistor(new QCheckBox(tr("Pull High Resistor"), this))
    , m_backgroundMusic(new QCheckBox(tr("BackGround Music"), this))
    , m_controlModes(new QButtonGroup(this))
    , m_soundOutputs(new QButtonGroup(this))
    , m_busyModes(new QButtonGroup(this))
{
    setWindowTitle(tr("Options"));
    m_externalMode->setChecked(m_form.externalMode);
    m_pullHighResistor->setChecked(m_form.pullHighResistor);
    m_backgroundMusic->hide(); // present, never shown
    showBackgroundMusic();
    // Connected after the initial setChecked calls, so filling the boxes does not write back into
    // the form.
    connect(m_externalMode, &QCheckBox::toggled, this, [this](bool on) { m_form.externalMode = on; });
    connect(m_pullHighResistor, &QCheckBox::toggled, this, [this](bool on) { m_form.pullHighResistor = on; });
    // Uses clicked rather than toggled because showBackgroundMusic calls setChecked, which emits
    // toggled but not clicked.
    connect(m_backgroundMusic, &QCheckBox::clicked, this, [this](bool on) {
        m_form.SetBackgroundMusic(on);
        showBackgroundMusic();
    });

    auto *outputs = new QHBoxLayout;
    outputs->addWidget(makeTwoChoiceGroup(tr("Sound Output"), m_soundOutputs, tr("DAC"), tr("PWM"), m_form.soundOutput));
    outputs->addWidget(makeTwoChoiceGroup(tr("Busy Mode :"), m_busyModes, tr("LOW"), tr("High"), m_form.busyMode));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_externalMode);
    layout->addWidget(makeControlModeGroup());
    layout->addLayout(outputs);
    layout->addWidget(m_pullHighResistor);
    layout->addWidget(m_backgroundMusic);
    layout->addWidget(MakeOkCancelButtons(this, [this] { acceptOptions(); }));
}

QWidget *COptionsDlg::makeControlModeGroup()
{
    auto *group = new QGroupBox(tr("Control Mode :"), this);
    auto *grid = new QGridLayout(group);
    int rows[2] = {0, 0};
    for (const ModeButton &entry : kModeButtons) {
        const int mode = static_cast<int>(entry.mode);
        auto *radio = new QRadioButton(CoreText(ControlModeName(mode)), group);
        // The button id is the mode's own value, so idClicked can hand it straight to
        // SelectControlMode.
        m_controlModes->addButton(radio, mode);
        grid->addWidget(radio, rows[entry.column]++, entry.column);
        radio->setChecked(m_form.controlMode == mode);
        if (entry.mode == ControlMode::Extended)
            radio->hide(); // present, never shown
    }
    // Selecting a mode can change the form's background music state, so that box is refreshed from
    // the form afterwards.
    connect(m_controlModes, &QButtonGroup::idClicked, this, [this](int mode) {
        m_form.SelectControlMode(mode);
        showBackgroundMusic();
    });
    return group;
}

QWidget *COptionsDlg::makeTwoChoiceGroup(const QString &title, QButtonGroup *group, const QString &one,
                                         const QString &zero, std::optional<int> selected)
{
    auto *box = new QGroupBox(title, this);
    auto *layout = new QVBoxLayout(box);
    for (const auto &[text, value] : {std::pair{one, 1}, std::pair{zero, 0}}) {
        auto *radio = new QRadioButton(text, box);
        group->addButton(radio, value);
        // An empty selected equals neither 1 nor 0, so both buttons stay unchecked and the group's
        // checkedId is -1.
        radio->setChecked(selected == value);
        layout->addWidget(radio);
    }
    return box;
}

void COptionsDlg::showBackgroundMusic()
{
    m_backgroundMusic->setEnabled(m_form.backgroundMusicEnabled);
    m_backgroundMusic->setChecked(m_form.backgroundMusic);
}

void COptionsDlg::acceptOptions()
{
    // Id 0 is a real choice (PWM here, High for busy mode), so the test is >= 0. With no button
    // checked, checkedId gives -1 and the form gets nullopt.
    m_form.soundOutput = m_soundOutputs->checkedId() >= 0 ? std::optional(m_soundOutputs->checkedId()) : std::nullopt;
    m_form.busyMode = m_busyModes->checkedId() >= 0 ? std::optional(m_busyModes->checkedId()) : std::nullopt;
    m_form.Accept(m_options, m_sink);
    accept();
}

} // namespace vox
