/*
 * Reads compiled images back and checks what the reader reports about them. The fixture compiles a
 * small project once for each test; the tests then parse that image whole, with a few bytes
 * overwritten, or cut short. Damage inside an image is listed as problems in the report while the
 * parse still succeeds, and only an image too short for its fixed regions is refused. A last test
 * compiles projects of its own to check the final sound slot.
 */
#include "editor/image/imagereader.h"
#include "common/bytewriter.h"
#include "common/rbfheader.h"
#include "tests/image/compilefixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vox::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Kind = ImageReport::Entry::Kind;

using Place = ImageReport::Problem::Place;

// A problem whose text holds `text`.
::testing::Matcher<const ImageReport::Problem &> ProblemWith(const std::string &text)
{
    // Looks for a part of the English text, so a test need not repeat the whole message.
    return ::testing::Field(&ImageReport::Problem::text,
                            ::testing::Property(&Text::english, HasSubstr(text)));
}

// The same, found in the part of the image it concerns.
::testing::Matcher<const ImageReport::Problem &> ProblemWith(const std::string &text, Place place, int number)
{
    return ::testing::AllOf(ProblemWith(text), ::testing::Field(&ImageReport::Problem::place, place),
                            ::testing::Field(&ImageReport::Problem::number, number));
}

// A compiled image of two sounds in One Line mode with two equations.
class ReadImage : public ::testing::Test
{
protected:
    // The sounds are added in the order a, b but equation 0 plays b first, so a reader that mixed
    // up play order and slot order would be caught. The failure check is an EXPECT because a
    // constructor cannot use ASSERT.
    ReadImage()
    {
        f.workspace.options.controlMode = static_cast<std::int32_t>(ControlMode::OneLine);
        f.workspace.keys.keyFunction[0] = 5;
        f.workspace.keyEquations.equationNumber[0] = 1;
        const CSound a = f.addSound("a.wav", 1000, 22000);
        const CSound b = f.addSound("b.wav", 2000, 8000);
        f.workspace.equations[0].addTail(b);
        f.workspace.equations[0].addTail(CSound::Silence(1500));
        f.workspace.equations[0].addTail(a);
        f.workspace.equations[1].addTail(CSound::Silence(300));
        EXPECT_EQ(f.compile().outcome, CompileResult::Outcome::Complete);
        image = f.image();
    }

    // Expects the parse to succeed, for damaged images too; what is wrong with them is in the
    // report's problems.
    ImageReport read(const Bytes &bytes)
    {
        ImageReport report;
        Text error;
        EXPECT_TRUE(ImageReader::Parse(bytes, report, error)) << error;
        return report;
    }

    CompileFixture f;
    Bytes image;
};

TEST_F(ReadImage, DecodesEveryRegionOfACompiledImage)
{
    const ImageReport report = read(image);
    EXPECT_THAT(report.problems, IsEmpty());
    EXPECT_EQ(report.controlMode, static_cast<std::int32_t>(ControlMode::OneLine));
    EXPECT_FALSE(report.externalMode);
    EXPECT_EQ(report.flashSize, FlashSize::Mbit32);
    // The content ends at 98288 + 3000 + 508 x 68 = 135832 bytes, which fits the 262144 bytes of 2
    // Mbit, although the project is set to 32 Mbit.
    EXPECT_EQ(report.smallestFlash, FlashSize::Mbit2);
    // One more than the two filled equations.
    EXPECT_EQ(report.equationCountByte, 3);
    ASSERT_EQ(report.keys.size(), 9u); // keys 1 to 3 and 5 to 10
    EXPECT_EQ(report.keys[0].function, 5);
    EXPECT_EQ(report.keys[0].equation, 1);
    // Key 4 has no entry in this mode, so from index 3 on the key number is two more than the
    // index.
    EXPECT_EQ(report.keys[3].key, 5);

    ASSERT_EQ(report.equations.size(), 2u);
    const auto &entries = report.equations[0].entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].kind, Kind::Sound);
    EXPECT_EQ(entries[0].slot, 1);
    EXPECT_EQ(entries[1].kind, Kind::Silence);
    EXPECT_EQ(entries[1].lengthMs, 1500);
    EXPECT_EQ(entries[2].slot, 0);
    // Three bytes for each of the two sounds and six for the silence: 1500 ms is written as 1 s,
    // 250 ms and 250 ms.
    EXPECT_EQ(report.equations[0].codeBytes, 12u);
    EXPECT_EQ(report.equations[1].entries[0].lengthMs, 300);

    EXPECT_EQ(report.librarySounds, 2);
    EXPECT_EQ(report.slots[0].sampleRate, 22000);
    EXPECT_EQ(report.slots[0].size, 1000u);
    EXPECT_EQ(report.slots[1].address, 0x183D8u);
    EXPECT_EQ(report.slots[1].size, 2000u);
    EXPECT_TRUE(report.slots[2].filler);
    // Slot 2 is the first filler, at 0x17FF0 + 3000 = 0x18BA8, and slot 509 comes 507 fillers of
    // 68 bytes later.
    EXPECT_EQ(report.slots[509].address, 0x18BA8u + 507 * 68);
    EXPECT_TRUE(report.codeBlockBlank);
}

TEST_F(ReadImage, FlagsWhatDoesNotAddUp)
{
    // The bytes written over the good image at an offset, and the problem they must lead to: part
    // of its text, the place and the number within that place.
    struct Case
    {
        std::size_t offset;
        Bytes bytes;
        const char *problem;
        Place place;
        int number;
    };
    // Where equation 0 starts, in a slot of 256 bytes. Its own code takes the first 12, so damage
    // at slot0 + 12 reads as a further entry and damage at slot0 + 20 lies behind the end.
    const std::size_t slot0 = 0x130;
    // Directory entries are 8 bytes long with the rate code in bytes 0 and 1 and the address in 2
    // to 4, hence the + 2 in the address cases.
    const std::size_t directory1 = 0x17000 + 8;
    // Slot 3: past the 3000 bytes of sounds and the first filler in slot 2.
    const std::size_t secondFiller = 0x17FF0 + 3000 + 68;
    Bytes spill; // silences up to byte 253, then a sound code with no room for its slot number
    // 121 silences of two bytes fill bytes 12 to 253. The sound code then sits at 254 and needs
    // three bytes where two are left.
    for (int i = 12; i < 254; i += 2)
        spill.insert(spill.end(), {0x80, 0x0A});
    spill.insert(spill.end(), {0x44, 0x00});
    // Slot 0 (1000 bytes up to slot 1) starting with the header of a longer sound.
    ByteWriter longSound;
    codec::RbfHeader{codec::SpeechFormat::Mdm, 8000, 8000}.writeTo(longSound);
    const Bytes slot0Address(image.begin() + 0x17002, image.begin() + 0x17005);
    // The address cases decode by bank: 0x8F is bank 15, address 0x78000, beyond this 0x40000-byte
    // file, and 0x82 with 0x00, 0x80 is 0x10000, below slot 0 at 0x17FF0. The slot number 0x0200
    // is 512, while the last one is 509.
    const Case cases[] = {
        {0x17FF0, longSound.bytes(), "sound slot 0: its sound (", Place::SoundSlot, 0},
        {directory1 + 2, slot0Address, "sound slot 0: starts at the same address as sound slot 1 at 0x17FF0: the slots "
                                       "overlap", Place::SoundSlot, 0},
        {directory1 + 2, {0x00, 0x80, 0x8F}, "address 0x78000 lies past the end of the file", Place::SoundSlot, 1},
        {directory1 + 2, {0x00, 0x80, 0x82}, "sound slot 1: starts before sound slot 0", Place::SoundSlot, 1},
        {directory1, {0x12, 0x34}, "rate code 0x12 0x34 is unknown", Place::SoundSlot, 1},
        {slot0 + 12, spill, "the entry at byte 254 spills out of its 256-byte slot", Place::Equation, 0},
        {slot0 + 12, {0x44, 0x02, 0x00}, "sound slot 512 does not exist", Place::Equation, 0},
        {slot0 + 12, {0x33}, "unknown entry code 0x33", Place::Equation, 0},
        {slot0 + 20, {0x00}, "bytes after the end of its entries", Place::Equation, 0},
        {28, {0x09}, "byte 28 holds 9", Place::Flash, 0},
        {30, {0x09}, "flash size code 0x9 at byte 30 is unknown", Place::Flash, 0},
        {secondFiller, {static_cast<std::uint8_t>(~image[secondFiller])},
         "do not hold copies of one 68-byte encoded silence", Place::SoundSlot, 3},
        {0x9000, {0x01}, "external mode is off", Place::Flash, 0},
        {2, {0x42}, "control mode code 0x42 at byte 2 is unknown", Place::Header, 0},
    };
    for (const Case &c : cases) {
        // Each case damages a new copy, so the problems of one do not show up in the next.
        Bytes damaged = image;
        std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(c.offset));
        const ImageReport report = read(damaged);
        // Contains, not an exact list, since one damaged byte may lead to other problems as well.
        EXPECT_THAT(report.problems, ::testing::Contains(ProblemWith(c.problem, c.place, c.number))) << c.problem;
    }
}

TEST_F(ReadImage, FlagsAnUnpaddedImageAndRefusesOneTooShortForTheFixedRegions)
{
    // 0x20000 bytes reach past the fixed regions, which end at 0x17FF0, so the image is still read
    // and only its length is reported.
    Bytes cut(image.begin(), image.begin() + 0x20000);
    EXPECT_THAT(read(cut).problems, ::testing::Contains(ProblemWith("not a flash size class", Place::Length, 0)));

    // One byte less than the fixed regions need, the longest length that must be refused.
    cut.resize(0x17FEF);
    ImageReport report;
    Text error;
    EXPECT_FALSE(ImageReader::Parse(cut, report, error));
    EXPECT_THAT(error.english(), HasSubstr("Not a flash image"));
}

TEST(ReadFullImage, TellsTheLastSoundOfAFullLibraryFromAFiller)
{
    // A slot's size shows in the address of the next slot, and slot 509 has none after it. With
    // 509 sounds it holds a filler, with 510 a sound of 100 bytes, and the reader has to tell the
    // two apart.
    for (int sounds : {509, 510}) {
        CompileFixture f;
        for (int i = 0; i < sounds; ++i)
            f.addSound(std::to_string(i) + ".wav", 100, 8000);
        ASSERT_EQ(f.compile().outcome, CompileResult::Outcome::Complete);
        ImageReport report;
        Text error;
        ASSERT_TRUE(ImageReader::Parse(f.image(), report, error)) << error;
        EXPECT_THAT(report.problems, IsEmpty());
        EXPECT_EQ(report.librarySounds, sounds);
        // Slot 508 holds a library sound in both rounds, so its size must come out right whatever
        // follows it.
        EXPECT_EQ(report.slots[508].size, 100u);
        EXPECT_EQ(report.slots[509].filler, sounds == 509);
    }
}

} // namespace
} // namespace vox::test
