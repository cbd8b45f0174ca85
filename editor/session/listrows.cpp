/*
 * Turns a sound or playlist entry into the texts of its list row, changing neither.
 */
#include "editor/session/listrows.h"

#include <cstdio>

namespace vox {
namespace {

std::string formatted(const char *format, int value)
{
    // Room for any int with the short formats used here; snprintf would cut a longer text rather
    // than overrun.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A silence reads in whole seconds when it is one, else in milliseconds.
std::string silenceText(int lengthMs)
{
    // 2000 gives "2 s" and 1500 gives "1500 ms"; the lower bound keeps 0 as "0 ms".
    if (lengthMs >= 1000 && lengthMs % 1000 == 0)
        return formatted("%d s", lengthMs / 1000);
    return formatted("%d ms", lengthMs);
}

} // namespace

LibraryRow LibraryRowText(const CSound &sound, int position)
{
    // Pads to at least three digits: position 0 gives "001", position 1233 gives "1234".
    return {formatted("%.3d", position + 1),
            sound.name,
            formatted("%d Hz", sound.sampleRate),
            formatted("%d Bit", sound.bitsPerSample),
            sound.stereo == 1 ? "STEREO" : "MONO",
            formatted("%d ms", sound.lengthMs)};
}

PlaylistRow PlaylistRowText(const CSound &entry, int position)
{
    if (entry.kind != CSound::kSilence)
        return {formatted("%.3d", position + 1), "SOUND", entry.name};
    return {formatted("%.3d", position + 1), "SILENCE", silenceText(entry.lengthMs)};
}

} // namespace vox
