/*
 * Checks the figures shown for a project before it is compiled: total sound length, share of the
 * flash used and the units a playlist takes. The usage is an estimate from sample rates and
 * durations alone, so the sounds here need no files. The expected numbers are worked out by hand
 * from the image's fixed part, its fillers and the sounds.
 */
#include "editor/image/usagemeter.h"
#include "editor/project/playlistunits.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

CSound Sound(int sampleRate, int lengthMs)
{
    CSound sound;
    sound.kind = CSound::kSoundFile;
    sound.sampleRate = sampleRate;
    sound.lengthMs = lengthMs;
    return sound;
}

TEST(UsageFigures, EstimateFromDurationsAndRates)
{
    struct Case
    {
        std::vector<CSound> library;
        int flashIndex;
        const char *soundLength;
        const char *flashUsed;
    };
    // The empty image is 98288 bytes before the sounds and 510 fillers of 68 bytes, 1063744 bits,
    // or 3.17 % of 32 Mbit. One second at 8000 Hz adds about 41354 bits and takes away one filler
    // of 544, which makes 52.67 % of 2 Mbit.
    const Case cases[] = {
        {{}, 1, "0 msec. total", "3.17 % flash used"},
        {{Sound(8000, 1000)}, 5, "1000 msec. total", "52.67 % flash used"},
        {{Sound(8000, 1000)}, 0, "1000 msec. total", "1.65 % flash used"},
        // 1063744 bits of the empty image, less two fillers, plus both sounds.
        {{Sound(22000, 2500), Sound(4000, 1)}, 2, "2501 msec. total", "8.03 % flash used"},
    };
    for (const Case &c : cases) {
        CSoundList library;
        for (const CSound &sound : c.library)
            library.addTail(sound);
        const UsageFigures figures = UpdateUsageFigures(library, c.flashIndex);
        EXPECT_EQ(figures.soundLength, c.soundLength);
        EXPECT_EQ(figures.flashUsed, c.flashUsed);
    }
}

TEST(UsageFigures, AFullLibraryAddsNoFillerBits)
{
    CSoundList library;
    // 510 sounds fill each slot, so only the 786304 bits (98288 bytes) before the sounds are added
    // to them.
    for (int i = 0; i < 510; ++i)
        library.addTail(Sound(16000, 1300));
    // 786304 + 510 x 16000 x 1.3 / 65 x 42 x 8 bits of 64 Mbit.
    const double percent = (786304 + 510 * 16000 * 1.3 / 65 * 42 * 8) / (64.0 * 1048576) * 100;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.2f %% flash used", percent);
    EXPECT_EQ(UpdateUsageFigures(library, 0).flashUsed, expected);
    EXPECT_EQ(UpdateUsageFigures(library, 0).soundLength, "663000 msec. total");
}

TEST(PlaylistUnits, CountsThreeForASoundAndTwoForAnySilence)
{
    CSoundList playlist;
    EXPECT_EQ(PlaylistUnits(playlist), 0);
    playlist.addTail(Sound(8000, 10));
    playlist.addTail(CSound::Silence(10));
    playlist.addTail(CSound::Silence(9990)); // 10 bytes in the image, still 2 units
    CSound odd = CSound::Silence(0);
    // A kind that is neither sound nor silence, with length 0, still counts as two: 3 + 2 + 2 + 2
    // = 9.
    odd.kind = 7;
    playlist.addTail(odd);
    EXPECT_EQ(PlaylistUnits(playlist), 9);
}

} // namespace
} // namespace vox
