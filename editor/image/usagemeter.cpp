/*
 * Estimates how much of the selected flash a sound library will fill, and adds up its playing
 * time. The sum is kept in bits, because the flash size is given in megabits: the fixed part, then
 * each sound, then the unused slots.
 */
#include "editor/image/usagemeter.h"

#include "common/flashsize.h"
#include "editor/image/imagelayout.h"

#include <cstdio>

namespace vox {
namespace {

constexpr double kFixedBits = 786304.0; // the image bytes before the sound data, 0x17FF0 x 8
constexpr double kFillerBits = 544.0;   // 68 bytes per unused sound slot

std::string FormatNumber(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

UsageFigures UpdateUsageFigures(const CSoundList &library, int flashSizeIndex)
{
    const FlashSizeFacts *flash = kVoxBuilderFlashSelector.factsAt(flashSizeIndex);
    const double megabits = flash ? flash->megabits : 0;
    double bits = kFixedBits;
    double seconds = 0;
    for (const CSound &sound : library) {
        const double s = sound.lengthMs / 1000.0;
        bits += EncodedSoundBytes(sound.sampleRate, sound.lengthMs) * 8;
        seconds += s;
    }
    bits += (kLibraryCapacity - library.count()) * kFillerBits;
    // A megabit counts as 1048576 bits. An empty library takes 786304 + 510 x 544 = 1063744 bits,
    // which is 12.68 % of 8 megabits.
    const double percent = bits / (megabits * 1048576) * 100;
        //: %1 is the sound length in milliseconds
    return {VOX_TEXT("CoreTexts", "%1 msec. total").arg(FormatNumber("%.0f", seconds * 1000)),
            //: %1 is a percentage
            VOX_TEXT("CoreTexts", "%1 % flash used").arg(FormatNumber("%.2f", percent))};
}

double EncodedSoundBytes(int sampleRate, double lengthMs)
{
    // One second at 8000 Hz gives 8000 / 65 x 42, about 5169.23 bytes; the fraction is kept, not
    // rounded to whole blocks.
    return sampleRate * (lengthMs / 1000.0) / 65 * 42;
}

UsageFigures UpdateUsageFigures(const Workspace &workspace)
{
    return UpdateUsageFigures(workspace.soundLibrary, workspace.flashSizeIndex);
}

} // namespace vox
