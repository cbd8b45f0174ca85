#pragma once

#include "common/text.h"

#include <string>

namespace vox {

// The title every VoxBuilder message box carries unless it names another caption.
inline const Text kProgramTitle = Text::verbatim("RK4500 SpeechKit V1.0");
// The caption of a box shown without a caption of its own: the program's name.
inline const Text kProgramName = Text::verbatim("VoxBuilder");

// The window caption of an open project: its file name followed by the program's title.
inline Text ProjectCaption(const std::string &fileName, bool readOnly)
{
    if (!readOnly)
        return Text::verbatim(fileName + " - RK4500 SpeechKit V1.0");
    //: The window caption of a project opened read-only; %1 is the project file's name
    return VOX_TEXT("CoreTexts", "%1 (read-only) - RK4500 SpeechKit V1.0").arg(fileName);
}

} // namespace vox
