/*
 * Renders one equation from a compiled image by checking that the image exists, opening it in a
 * player and passing on the player's error text.
 */
#include "editor/image/compiledequation.h"

#include "common/pathtext.h"
#include "editor/image/imageplayer.h"

#include <system_error>

namespace vox {

bool RenderCompiledEquation(const std::filesystem::path &imagePath, int equation, const ToneCodecDecoder &decoder,
                            MonoPcm &pcm, Text &error)
{
    // The error code overload keeps a failed lookup from throwing; such a failure counts as no
    // image.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(imagePath, ignored)) {
        //: %1 is the image file's path
        error = VOX_TEXT("CoreTexts", "There is no compiled image of this project yet (%1). Compile it first with "
                                      "\"Compile (Save BIN)\".")
                    .arg(Utf8FromPath(imagePath));
        return false;
    }
    ImagePlayer player(decoder);
    return player.open(imagePath, error) && player.renderEquation(equation, 0, pcm, error);
}

} // namespace vox
