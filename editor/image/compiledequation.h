#pragma once

#include "common/text.h"

#include "media/audiodecoder.h"
#include "editor/audio/tonecodecdecoder.h"

#include <filesystem>
#include <string>

namespace vox {

// What equation `equation` plays in the compiled image at `imagePath` (the project's image,
// written by the last compile), rendered as the module plays it, at the highest rate of its sounds.
// False, with a sentence for the user, when there is no image yet, when the image cannot play the
// equation, or when the equation plays nothing there.
bool RenderCompiledEquation(const std::filesystem::path &imagePath, int equation, const ToneCodecDecoder &decoder,
                            MonoPcm &pcm, Text &error);

} // namespace vox
