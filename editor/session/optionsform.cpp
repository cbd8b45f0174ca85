/*
 * Holds the dialog's selections between the COptions read on construction and the one Accept
 * writes back. The control mode decides whether background music can be ticked, so the constructor
 * and later clicks both go through SelectControlMode, which keeps the mode and the music state in
 * step.
 */
#include "editor/session/optionsform.h"

#include "editor/project/programtexts.h"

namespace vox {
namespace {

bool playsBackgroundMusic(int mode)
{
    return mode == static_cast<int>(ControlMode::OneLine) || mode == static_cast<int>(ControlMode::ThreeLine);
}

bool isControlMode(int mode)
{
    return mode >= 0 && mode < kControlModeCount;
}

} // namespace

// For sound output and busy mode every value but 1 reads as 0, so both groups open with a
// selection; only the control mode can open without one.
OptionsForm::OptionsForm(const COptions &options)
    : externalMode(options.externalMode == 1)
    , soundOutput(options.soundOutput == 1 ? 1 : 0)
    , busyMode(options.busyMode == 1 ? 1 : 0)
    , pullHighResistor(options.pullHighResistor == 1)
    , backgroundMusic(options.backgroundMusic == 1)
{
    // A mode outside the known codes selects no radio button and leaves "BackGround Music" alone.
    if (isControlMode(options.controlMode))
        SelectControlMode(options.controlMode);
}

void OptionsForm::SelectControlMode(int mode)
{
    controlMode = mode;
    applyBackgroundMusicRule(mode);
}

void OptionsForm::applyBackgroundMusicRule(int mode)
{
    backgroundMusicEnabled = playsBackgroundMusic(mode);
    // Going to a mode without music clears the tick; coming back to One Line enables the box again
    // but does not restore the tick.
    if (!backgroundMusicEnabled)
        backgroundMusic = false;
}

void OptionsForm::SetBackgroundMusic(bool checked)
{
    if (backgroundMusicEnabled)
        backgroundMusic = checked;
}

void OptionsForm::Accept(COptions &options, MessageSink &sink) const
{
    options.externalMode = externalMode ? 1 : 0;
    // A group without a selection only shows its warning and does not return, so the fields after
    // it are still written.
    if (controlMode)
        options.controlMode = *controlMode;
    else
        sink.showMessage(kProgramName, VOX_TEXT("CoreTexts", "Pls select a key mode"), MessageIcon::Warning);
    if (soundOutput)
        options.soundOutput = *soundOutput;
    else
        sink.showMessage(kProgramName, VOX_TEXT("CoreTexts", "Pls select a sound mode"), MessageIcon::Warning);
    if (busyMode)
        options.busyMode = *busyMode;
    else
        sink.showMessage(kProgramName, VOX_TEXT("CoreTexts", "Pls select a busy mode"), MessageIcon::Warning);
    options.pullHighResistor = pullHighResistor ? 1 : 0;
    options.backgroundMusic = backgroundMusic ? 1 : 0;
}

} // namespace vox
