#pragma once

#include "common/userport.h"
#include "editor/project/coptions.h"

#include <optional>

namespace vox {

// The state of the "Options" dialog's controls and its rules, apart from any widget: the dialog
// shows this form and forwards the user's clicks to it.
class OptionsForm
{
public:
    // The controls as the dialog opens on `options`.
    explicit OptionsForm(const COptions &options);

    bool externalMode = false;
    std::optional<int> controlMode;     // the selected radio button's ControlMode code, if any
    std::optional<int> soundOutput;     // 1 "DAC", 0 "PWM"
    std::optional<int> busyMode;        // 1 "LOW", 0 "High"
    bool pullHighResistor = false;
    bool backgroundMusic = false;
    bool backgroundMusicEnabled = true; // only One Line and Three Line modes play background music

    // A click on a control-mode radio button ("Extended Mode" included, though it is never shown).
    void SelectControlMode(int mode);
    // A click on "BackGround Music"; ignored while it is disabled.
    void SetBackgroundMusic(bool checked);

    // OK: writes the six option fields into `options` in the dialog's order. A group without a
    // selection keeps its field and is told to the user; the dialog still ends as accepted.
    void Accept(COptions &options, MessageSink &sink) const;

private:
    void applyBackgroundMusicRule(int mode);
};

} // namespace vox
