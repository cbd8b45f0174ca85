/*
 * Writes packed images from small clip and picture files and checks their bytes, then hands
 * written images to the reader and compares its report with the layout used. An image is a
 * two-byte clip count, eight bytes per clip and the clips end to end; with pictures, 0xFF fill up
 * to the image start, a two-byte picture count and the pictures follow. The layout's starts are
 * flash addresses, while offsets in the file count from the audio start.
 */
#include "burner/pack/packedimagereader.h"
#include "burner/pack/packedimagewriter.h"
#include "tests/pack/packfixtures.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

using namespace qb;
using qb::test::FileBytes;
using qb::test::WriteBytes;

namespace {

// The fields are filled by position, so they must keep the order of Layout. PlaybackTiming has a
// value for this clock and rate, so it can be dereferenced here.
PackedImageWriter::Layout DefaultLayout(std::uint32_t audioStart = 0, std::uint32_t imageStart = 0)
{
    return {audioStart, imageStart, *packedimage::PlaybackTiming(6144000, 8000), packedimage::ApmFormatCode};
}

class PackedImageWriterTest : public ::testing::Test
{
protected:
    // Returns the path of the file it made, so that a test can build the lists for Write in place.
    std::filesystem::path file(const std::string &name, const std::vector<std::uint8_t> &bytes)
    {
        WriteBytes(folder / name, bytes);
        return folder / name;
    }

    // Must stay above `packed`, whose initializer uses it: members are initialized in the order of
    // their declaration.
    vox::test::TemporaryFolder folder;
    std::filesystem::path packed = folder / "PackedImageFile.bin";
};

} // namespace

TEST_F(PackedImageWriterTest, OneClipNoPictures)
{
    const std::vector<std::uint8_t> clip(1000, 0x5A);
    PackedImageWriter writer(DefaultLayout());
    ASSERT_TRUE(writer.Write({file("a.rbf", clip)}, {}, packed)) << writer.errorString();

    // The count 1, low byte first, then the entry. The clip starts at 2 + 8 = 10, the 0x0A in the
    // address.
    const std::vector<std::uint8_t> header{0x01, 0x00, 0x40, 0xBF, 0x0A, 0x80, 0x80, 0x88, 0x01, 0xFF};
    std::vector<std::uint8_t> expected(header);
    expected.resize(header.size() + clip.size(), 0x5A); // the clip's bytes
    EXPECT_EQ(FileBytes(packed), expected);
}

TEST_F(PackedImageWriterTest, PicturesAfterFillAtTheImageStart)
{
    const std::vector<std::uint8_t> clip(1000, 0x5A);
    const std::vector<std::uint8_t> picture(packedimage::PictureBytes, 0x3C);
    PackedImageWriter writer(DefaultLayout(0, 0x1000));
    ASSERT_TRUE(writer.Write({file("a.rbf", clip)}, {file("p.rbf", picture)}, packed)) << writer.errorString();

    const std::vector<std::uint8_t> bytes = FileBytes(packed);
    // Stops the test on a short file, before the iterators below could run past its end. The clip
    // ends at 2 + 8 + 1000 = 1010, which leaves 4096 - 1010 = 3086 bytes of fill.
    ASSERT_EQ(bytes.size(), 4096u + 2 + 32768);
    EXPECT_EQ(std::count(bytes.begin() + 1010, bytes.begin() + 4096, 0xFF), 3086);
    EXPECT_EQ(bytes[4096], 0x01);
    EXPECT_EQ(bytes[4097], 0x00);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), bytes.begin() + 4098));
}

TEST_F(PackedImageWriterTest, ClipAddressesFollowTheAudioStartAndTheSizes)
{
    PackedImageWriter writer(DefaultLayout(0x100));
    ASSERT_TRUE(writer.Write({file("a", std::vector<std::uint8_t>(10)), file("b", std::vector<std::uint8_t>(20)),
                              file("c", std::vector<std::uint8_t>(5))},
                             {}, packed));
    const std::vector<std::uint8_t> bytes = FileBytes(packed);
    // Clips at 0x100 + 2 + 24 = 0x11A, then 0x124 and 0x138: bank 0's chip addresses are linear.
    for (const auto &[entry, chip] : {std::pair{0, 0x80811A}, {1, 0x808124}, {2, 0x808138}}) {
        // Bytes 2 to 4 of an entry hold the chip address, low byte first. Flash address 0 maps to
        // 0x808000, so 0x11A gives 0x80811A.
        const std::size_t at = 2 + 8 * std::size_t(entry);
        EXPECT_EQ(bytes[at + 2] | bytes[at + 3] << 8 | bytes[at + 4] << 16, chip) << entry;
    }
    EXPECT_EQ(bytes.size(), 26u + 35);
}

TEST_F(PackedImageWriterTest, FailuresWriteNothingAndKeepTheOldFile)
{
    WriteBytes(packed, {1, 2, 3});
    const auto picture = file("p.rbf", std::vector<std::uint8_t>(packedimage::PictureBytes));
    const auto clip = file("a.rbf", std::vector<std::uint8_t>(100));

    PackedImageWriter overlapping(DefaultLayout(0, 0)); // pictures only: the count alone reaches past 0
    EXPECT_FALSE(overlapping.Write({}, {picture}, packed));
    EXPECT_NE(overlapping.errorString().find("inside the audio data"), std::string::npos);

    // One clip exists and the other does not; the message has to name the absent one.
    PackedImageWriter missing(DefaultLayout(0, 0x1000));
    EXPECT_FALSE(missing.Write({clip, folder / "gone.rbf"}, {picture}, packed));
    EXPECT_NE(missing.errorString().find("gone.rbf"), std::string::npos);

    PackedImageWriter unwritable(DefaultLayout());
    EXPECT_FALSE(unwritable.Write({clip}, {}, folder / "no-such-folder" / "packed.bin"));

    EXPECT_EQ(FileBytes(packed), (std::vector<std::uint8_t>{1, 2, 3}));
    // The three are packed, p.rbf and a.rbf; a temporary file left by a failed write would make
    // four.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3); // no leftovers
}

TEST_F(PackedImageWriterTest, ReaderFindsClipsStartAndPictures)
{
    // The clips need real headers here: fill follows the last one, so the table alone does not
    // tell where it ends.
    const auto first = qb::test::ClipBytes(packedimage::MdmFormatCode, 1000);
    const auto second = qb::test::ClipBytes(packedimage::MdmFormatCode, 66);
    // White pictures are made of the same 0xFF as the fill, so the bytes on both sides of the
    // picture count look alike.
    const auto picture = file("p.rbf", std::vector<std::uint8_t>(packedimage::PictureBytes, 0xFF)); // white
    PackedImageWriter::Layout layout = DefaultLayout(0x2000, 0x4000);
    layout.formatCode = packedimage::MdmFormatCode;
    PackedImageWriter writer(layout);
    ASSERT_TRUE(writer.Write({file("a", first), file("b", second)}, {picture, picture}, packed));

    PackedImageReport report;
    std::string error;
    ASSERT_TRUE(PackedImageReader::Parse(FileBytes(packed), report, error)) << error;
    // The image does not store its audio start. It follows from the first entry: flash address
    // 0x2012 less the 2 + 16 = 18 bytes of count and table.
    EXPECT_EQ(report.audioStart, 0x2000u);
    ASSERT_EQ(report.clips.size(), 2u);
    EXPECT_EQ(report.clips[0].offset, 18u);
    EXPECT_EQ(report.clips[0].size, first.size());
    EXPECT_EQ(report.clips[1].size, second.size());
    EXPECT_EQ(report.clips[1].formatCode, packedimage::MdmFormatCode);
    EXPECT_EQ(report.audioEnd, 18 + first.size() + second.size());
    EXPECT_EQ(report.pictureCount, 2);
    // An offset in the file: 0x4000 - 0x2000.
    EXPECT_EQ(report.pictureCountOffset, 0x2000u);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
}

// A count of zero is still a table. The last case claims two clips, which need 2 + 16 = 18 bytes,
// but has only 10.
TEST(PackedImageReader, RecognisesOnlyAnAudioTable)
{
    EXPECT_TRUE(PackedImageReader::LooksPacked(std::vector<std::uint8_t>{0x00, 0x00}));
    EXPECT_FALSE(PackedImageReader::LooksPacked(std::vector<std::uint8_t>{0xFF, 0x08, 0x05, 0xFF})); // a flash image
    EXPECT_FALSE(PackedImageReader::LooksPacked(std::vector<std::uint8_t>{0x02, 0x00, 0, 0, 0, 0, 0, 0x88, 0x01, 0xFF}));

    // A table whose address points before the table itself is reported, not trusted.
    const std::vector<std::uint8_t> bad{0x01, 0x00, 0x40, 0xBF, 0x00, 0x00, 0x00, 0x88, 0x01, 0xFF, 0x00};
    PackedImageReport report;
    std::string error;
    ASSERT_TRUE(PackedImageReader::Parse(bad, report, error));
    EXPECT_FALSE(report.problems.empty());
}

// Written from its audio start, a packed image may end past the largest flash: say so.
TEST_F(PackedImageWriterTest, ReaderFlagsAnImageNoFlashHolds)
{
    const auto clip = file("a", qb::test::ClipBytes(packedimage::MdmFormatCode, 100));
    const auto picture = file("p.rbf", std::vector<std::uint8_t>(packedimage::PictureBytes, 0x11));
    // The clip starts at 0x3FF00A, below 0x400000, so its entry can still address it. The picture
    // ends at 0x7FF000 + 2 + 0x8000 = 0x807002, past the 0x800000 bytes of the largest flash. The
    // writer accepts this layout and the reader reports it.
    PackedImageWriter writer(DefaultLayout(0x3FF000, 0x7FF000));
    ASSERT_TRUE(writer.Write({clip}, {picture}, packed)) << writer.errorString();

    PackedImageReport report;
    std::string error;
    ASSERT_TRUE(PackedImageReader::Parse(FileBytes(packed), report, error)) << error;
    EXPECT_EQ(report.audioStart, 0x3FF000u);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0], "the packed image (" + std::to_string(report.fileLength) +
                                      " bytes from flash address 0x3FF000) does not fit in any flash: the largest, "
                                      "64M, holds 8388608 bytes");
}
