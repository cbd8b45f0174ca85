/*
 * Checks the small encodings an image is built from: addresses, padding, rate codes, playlist
 * entries and the sound directory. Most tests run a table of inputs with the exact bytes or
 * numbers expected, with the edges of each range among them. The last test joins several of these,
 * as a directory entry holds a rate code and an encoded address.
 */
#include "editor/image/equationcoder.h"
#include "editor/image/imagelayout.h"
#include "editor/image/sounddirectory.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ImageLayout, AddressBytesCarryBankAndWindow)
{
    struct Case
    {
        std::uint32_t address;
        std::array<std::uint8_t, 3> bytes;
    };
    // The first byte is the low byte, the second is bits 8 to 14 with the top bit set, and the
    // third is the 32 KB bank number with its top bit flipped. 0x18034 is bank 3, offset 0x34, so
    // 0x34, 0x80, 0x83; 0x400000 is bank 0x80, which becomes 0x00.
    const Case cases[] = {
        {0x17FF0, {0xF0, 0xFF, 0x82}}, {0x18034, {0x34, 0x80, 0x83}}, {0x183D8, {0xD8, 0x83, 0x83}},
        {0x3FFFFF, {0xFF, 0xFF, 0xFF}}, {0x400000, {0x00, 0x80, 0x00}}, {0x7FFFFF, {0xFF, 0xFF, 0x7F}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ImageLayout::EncodeAddress(c.address), c.bytes) << std::hex << c.address;
        EXPECT_EQ(ImageLayout::DecodeAddress(c.bytes[0], c.bytes[1], c.bytes[2]), c.address) << std::hex << c.address;
    }
    // The second byte must have its top bit set, and 0x7F does not.
    EXPECT_FALSE(ImageLayout::DecodeAddress(0x00, 0x7F, 0x82)); // a1 outside the window
}

TEST(ImageLayout, PaddingGoesToTheNextSizeClassAboveTheLength)
{
    // A length equal to a class moves up to the next one: 0x40000 becomes 0x80000. Only at
    // 0x800000 does this stop, and longer images keep their length.
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {
        {0x17FF0, 0x40000},   {0x3FFFF, 0x40000},   {0x40000, 0x80000},   {0x40001, 0x80000},
        {0x7FFFFF, 0x800000}, {0x800000, 0x800000}, {0x900000, 0x900000},
    };
    for (const auto &[length, padded] : cases)
        EXPECT_EQ(ImageLayout::PaddedLength(length), padded) << std::hex << length;
}

TEST(ImageLayout, RateCodesFallBackToTheEightKilohertzCode)
{
    const std::pair<int, std::array<std::uint8_t, 2>> cases[] = {
        {4000, {0x90, 0xFF}},  {6000, {0x90, 0xAA}},  {8000, {0x90, 0x7F}},  {10000, {0x50, 0xCC}},
        {12000, {0x50, 0xAA}}, {14000, {0x50, 0x91}}, {16000, {0x50, 0x7F}}, {18000, {0x10, 0xE3}},
        {20000, {0x10, 0xCC}}, {22000, {0x10, 0xB9}}, {11025, {0x90, 0x7F}}, {0, {0x90, 0x7F}},
    };
    for (const auto &[rate, code] : cases)
        EXPECT_EQ(ImageLayout::RateCode(rate), code) << rate;
}

TEST(EquationCoder, SilencesAreCutIntoChunks)
{
    // Whole seconds come first as 0x81 and their number, then the rest as 0x80 and at most 250 ms
    // each. 9990 is 9 s, three times 250 and 240, ten bytes in all. Zero and negative lengths
    // write nothing.
    const std::pair<int, Bytes> cases[] = {
        {10, {0x80, 0x0A}},
        {250, {0x80, 0xFA}},
        {300, {0x80, 0xFA, 0x80, 0x32}},
        {1000, {0x81, 0x01}},
        {1500, {0x81, 0x01, 0x80, 0xFA, 0x80, 0xFA}},
        {9990, {0x81, 0x09, 0x80, 0xFA, 0x80, 0xFA, 0x80, 0xFA, 0x80, 0xF0}},
        {10000, {0x81, 0x0A}},
        {0, {}},
        {-20, {}},
    };
    for (const auto &[length, codes] : cases) {
        Bytes written;
        EquationCoder::AppendSilence(length, written);
        EXPECT_EQ(written, codes) << length;
    }
}

TEST(EquationCoder, SoundsPlayTheFirstLibrarySlotWithTheirPathOrTheFallback)
{
    CSoundList library;
    // The same path fills slots 0 and 2, so the third entry of the playlist has to come out as
    // slot 0.
    for (const char *path : {"/s/a.wav", "/s/b.wav", "/s/a.wav"}) {
        CSound sound;
        sound.kind = CSound::kSoundFile;
        sound.path = path;
        library.addTail(sound);
    }
    CSoundList playlist = library;
    CSound stranger = *library.entryAt(1);
    stranger.path = "/s/B.wav"; // paths compare case-sensitively
    playlist.addTail(stranger);
    playlist.addTail(CSound::Silence(10));

    // A sound is 0x44 and its slot number, high byte first. The path that is not in the library
    // gets 0x01FD, slot 509, the last of the 510.
    const Bytes expected = {0x44, 0x00, 0x00, 0x44, 0x00, 0x01, 0x44, 0x00, 0x00, 0x44, 0x01, 0xFD, 0x80, 0x0A};
    EXPECT_EQ(EquationCoder(library).Encode(playlist), expected);
    EXPECT_EQ(EquationCoder::CodeSize(playlist), expected.size());
}

TEST(SoundDirectory, FillerSlotsStepBySixtyEightBytesAtTheEightKilohertzCode)
{
    // The sizes add up from 0x17FF0: 1000 bytes lead to 0x183D8 and 2000 more to 0x18BA8, the
    // first filler. Each filler after it is 68 bytes (0x44) on.
    const auto addresses = SoundDirectory::SlotAddresses({1000, 2000}, 68);
    ASSERT_EQ(addresses.size(), 510u);
    EXPECT_EQ(addresses[0], 0x17FF0u);
    EXPECT_EQ(addresses[1], 0x183D8u);
    EXPECT_EQ(addresses[2], 0x18BA8u);
    EXPECT_EQ(addresses[3], 0x18BECu);

    // Only two rates are given for 510 slots: the entries from slot 2 on take the 8 kHz code, as
    // does slot 1, whose 11025 has no code of its own.
    const Bytes entries = SoundDirectory::Build(addresses, {22000, 11025});
    ASSERT_EQ(entries.size(), 510u * 8);
    EXPECT_EQ(Bytes(entries.begin(), entries.begin() + 8), (Bytes{0x10, 0xB9, 0xF0, 0xFF, 0x82, 0x88, 0x01, 0xFF}));
    EXPECT_EQ(Bytes(entries.begin() + 8, entries.begin() + 16), (Bytes{0x90, 0x7F, 0xD8, 0x83, 0x83, 0x88, 0x01, 0xFF}));
    EXPECT_EQ(Bytes(entries.begin() + 24, entries.begin() + 32), (Bytes{0x90, 0x7F, 0xEC, 0x8B, 0x83, 0x88, 0x01, 0xFF}));
}

} // namespace
} // namespace vox
