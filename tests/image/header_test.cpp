/*
 * Checks the start of the image, byte by byte, for each control mode and for values out of range.
 * Each test sets up a small project record, changes the fields it cares about and builds the
 * header from it, often comparing a range of bytes with a literal list. The key table, the
 * equation count and the flash size code share neighbouring bytes, so several tests pin down which
 * of them wins where they overlap.
 */
#include "editor/image/imageheader.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The records of the example project: key mode, DAC, LOW, no pull-high, all keys on "Edge
// retrigger" and key k on equation k-1, "32M".
struct HeaderCase
{
    COptions options;
    CKey keys = CKey::AllEdgeRetrigger();
    CEquation keyEquations;
    std::array<CSoundList, kEquationCount> equations;
    int flashSizeIndex = 1;

    // The mode is stored as a plain integer, which lets a test put in a number that no mode has.
    HeaderCase(ControlMode mode, int externalMode = 0)
    {
        options.controlMode = static_cast<std::int32_t>(mode);
        options.externalMode = externalMode;
    }
    // Builds from the fields as they are now, so a test can change one and build again from the
    // same project.
    ImageHeader::Bytes build() const { return ImageHeader::Build(options, keys, keyEquations, equations, flashSizeIndex); }
};

// The range is half open: `to` is the first byte left out, and it must not lie past the end.
Bytes Range(const ImageHeader::Bytes &bytes, std::size_t from, std::size_t to)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

TEST(ImageHeader, EmptyKeyModeProject)
{
    const auto bytes = HeaderCase(ControlMode::KeyMode).build();
    // Key k takes bytes 8 + 2(k-1) and the one after: its function, then its equation k-1. Key 10
    // therefore ends at byte 27, and the last row holds the equation count at 28, a zero and the
    // flash size code at 30.
    const Bytes expected = {0xFF, 0x08, 0x05, 0xFF, 0x00, 0xFF, 0x00, 0x00, // header
                            0x01, 0x00, 0x01, 0x01, 0x01, 0x02, 0x01, 0x03, 0x01, 0x04, // keys 1 to 5
                            0x01, 0x05, 0x01, 0x06, 0x01, 0x07, 0x01, 0x08, 0x01, 0x09, // keys 6 to 10
                            0x01, 0x00, 0x06};
    EXPECT_EQ(Range(bytes, 0, 31), expected);
    EXPECT_EQ(Range(bytes, 31, bytes.size()), Bytes(bytes.size() - 31, 0x00));
}

TEST(ImageHeader, ExternalModeMovesTheKeyTableAndByte28ReplacesKey10sFunction)
{
    HeaderCase project(ControlMode::KeyMode, 1);
    project.options.soundOutput = 0;
    project.options.busyMode = 0;
    project.options.pullHighResistor = 1;
    const auto bytes = project.build();
    // Four options differ from the empty project and so do four of the first eight bytes: 1, 4, 6
    // and 7. The table now starts at byte 10, behind two 0xFF bytes, which puts key 9 at 26 and
    // key 10 at 28.
    EXPECT_EQ(Range(bytes, 0, 12), (Bytes{0xFF, 0x00, 0x05, 0xFF, 0x01, 0xFF, 0x01, 0x01, 0xFF, 0xFF, 0x01, 0x00}));
    EXPECT_EQ(bytes[26], 0x01); // key 9
    EXPECT_EQ(bytes[27], 0x08);
    EXPECT_EQ(bytes[28], 0x01); // the equation count, over key 10's function byte
    EXPECT_EQ(bytes[29], 0x09); // key 10's equation byte
    EXPECT_EQ(bytes[30], 0x06);
}

TEST(ImageHeader, KeyTableOfEachControlMode)
{
    struct Case
    {
        ControlMode mode;
        std::uint8_t code;
        Bytes fromByte8; // bytes 8 to 27
    };
    const Bytes blank = {0xFF, 0xFF};
    // A key's pair with the default records: key(5) is 0x01, 0x04.
    auto key = [](std::uint8_t k) { return Bytes{0x01, static_cast<std::uint8_t>(k - 1)}; };
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes &part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // Each row is ten pairs, 20 bytes. Most modes leave a key's pair blank in its place, but Mp3
    // moves keys 8 to 10 to bytes 20 to 25 and ends with two zeros.
    const Case cases[] = {
        {ControlMode::OneLine, 0x02, join({key(1), key(2), key(3), blank, key(5), key(6), key(7), key(8), key(9), key(10)})},
        {ControlMode::ThreeLine, 0x03, join({key(1), blank, blank, blank, key(5), key(6), key(7), key(8), key(9), key(10)})},
        {ControlMode::Mp3, 0x04, join({blank, blank, blank, blank, blank, blank, key(8), key(9), key(10), {0x00, 0x00}})},
        {ControlMode::Matrix3x8, 0x08, Bytes(20, 0x00)},
        {ControlMode::Extended, 0x07, Bytes(20, 0x00)},
    };
    for (const Case &c : cases) {
        const auto bytes = HeaderCase(c.mode).build();
        EXPECT_EQ(bytes[2], c.code) << static_cast<int>(c.mode);
        EXPECT_EQ(Range(bytes, 8, 28), c.fromByte8) << static_cast<int>(c.mode);
    }
}

TEST(ImageHeader, ParallelPortRepeatsKey1sEquationByte)
{
    HeaderCase project(ControlMode::ParallelPort);
    // Unlike the default equation 0, a 7 shows up clearly in both places where it is written.
    project.keyEquations.equationNumber[0] = 7;
    auto bytes = project.build();
    EXPECT_EQ(bytes[2], 0x0B);
    EXPECT_EQ(Range(bytes, 8, 11), (Bytes{0x01, 0x07, 0x07}));
    // The table is 21 bytes long here, one more than in the other modes, so it runs over byte 28,
    // or over byte 30 once external mode has moved it by two.
    EXPECT_EQ(Range(bytes, 11, 28), Bytes(17, 0xFF));
    EXPECT_EQ(bytes[28], 0x01); // the table's last byte is replaced by the equation count

    project.options.externalMode = 1;
    bytes = project.build();
    EXPECT_EQ(Range(bytes, 10, 13), (Bytes{0x01, 0x07, 0x07}));
    EXPECT_EQ(bytes[29], 0xFF);
    EXPECT_EQ(bytes[30], 0x06); // the table's last byte is replaced by the flash size code
    EXPECT_EQ(bytes[31], 0x00);
}

TEST(ImageHeader, MatrixModeWritesTheEquationsOfAll24Keys)
{
    HeaderCase project(ControlMode::Matrix3x8);
    project.keyEquations.equationNumber[23] = 219;
    const auto bytes = project.build();
    Bytes expected;
    // Keys 1 to 23 keep their default equations 0 to 22; only the last key is changed, which shows
    // that the table reaches its end at 0x121.
    for (int k = 0; k < 23; ++k)
        expected.push_back(static_cast<std::uint8_t>(k));
    expected.push_back(219);
    EXPECT_EQ(Range(bytes, 0x10A, 0x122), expected);
    EXPECT_EQ(bytes[0x122], 0x00);
}

TEST(ImageHeader, ValuesOnlyADamagedProjectCarriesBecome0xFF)
{
    HeaderCase project(ControlMode::KeyMode);
    project.keys.keyFunction[0] = 15;
    project.keys.keyFunction[1] = -1;
    project.keyEquations.equationNumber[0] = 220; // still one byte
    project.keyEquations.equationNumber[1] = 221;
    project.keyEquations.equationNumber[2] = -1;
    auto bytes = project.build();
    // Key 1 is 0xFF, 0xDC: function 15 is refused but equation 220 is kept. Key 2 is refused in
    // both bytes, and key 3 keeps function 0x01 and loses equation -1.
    EXPECT_EQ(Range(bytes, 8, 14), (Bytes{0xFF, 0xDC, 0xFF, 0xFF, 0x01, 0xFF}));

    // This 7 is the project's mode number, not the image code 0x07 that Extended writes.
    project.options.controlMode = 7; // no image code and no key table
    bytes = project.build();
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(Range(bytes, 8, 28), Bytes(20, 0x00));
}

TEST(ImageHeader, EquationCountStopsAtTheFirstEmptyEquation)
{
    std::array<CSoundList, kEquationCount> equations;
    EXPECT_EQ(ImageHeader::EquationCountByte(equations), 0x01);
    for (int number : {0, 1, 2, 3, 5})
        equations[static_cast<std::size_t>(number)].addTail(CSound::Silence(10));
    // The byte is the number of leading filled equations plus one: 0 to 3 are filled and 4 is
    // empty, so 5, and the filled equation 5 does not count. With nothing filled it is 1.
    EXPECT_EQ(ImageHeader::EquationCountByte(equations), 0x05);
    for (CSoundList &playlist : equations)
        playlist.addTail(CSound::Silence(10));
    // All 220 equations filled gives 221. A second entry in some of them makes no difference.
    EXPECT_EQ(ImageHeader::EquationCountByte(equations), 0xDD);
}

} // namespace
} // namespace vox
