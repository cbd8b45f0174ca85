/*
 * Checks each stage that turns a picture file into display bytes: decoding to RGBA, placing and
 * blending into an RGB frame, and encoding as RGB565. The stages are called directly with tiny
 * pictures whose results can be worked out by hand, and then together through the functions the
 * PictureKit library exports. Damaged and oversized inputs are made by patching good files, so
 * that a refusal can be traced to the one field that changed.
 */
#include "common/programfolder.h"
#include "common/sharedlibrary.h"
#include "plugins/picturekit/picturedecoder.h"
#include "plugins/picturekit/pictureframe.h"
#include "common/plugins/picturekit.h"
#include "tests/pack/packfixtures.h"
#include "tests/support/testpaths.h"

#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace vox::picture {

using qb::test::FileBytes;

namespace {

// A 1 × 1 GIF whose only pixel is palette entry 0, red.
const std::vector<std::uint8_t> RedGif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0,
                                       0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

// Gives `pixels` copies of one colour, four bytes each, the layout that WritePng and Picture take.
std::vector<std::uint8_t> Solid(int pixels, std::array<std::uint8_t, 4> rgba)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < pixels; ++i)
        bytes.insert(bytes.end(), rgba.begin(), rgba.end());
    return bytes;
}

// Rows follow each other without padding, three bytes to a pixel: in a frame 4 wide, pixel (1, 1)
// starts at (1 * 4 + 1) * 3 = 15. The point has to lie inside the frame, as nothing here checks
// it.
Rgb PixelAt(const Frame &frame, int x, int y)
{
    const std::size_t at = (std::size_t(y) * std::size_t(frame.width) + std::size_t(x)) * 3;
    return {frame.rgb[at], frame.rgb[at + 1], frame.rgb[at + 2]};
}

// An operator in an unnamed namespace is not found by argument-dependent lookup from inside
// GoogleTest, so the tests compare within EXPECT_TRUE instead of using EXPECT_EQ.
bool operator==(Rgb a, Rgb b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace

TEST(PictureDecoder, ReadsTheFourFormatsAndRefusesOthers)
{
    vox::test::TemporaryFolder folder;
    // Six pixels for a 3 × 2 picture, with alpha for the PNG; the stb writers below get the same
    // red as three bytes per pixel.
    const auto red = Solid(6, {255, 0, 0, 255});
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 6; ++i)
        rgb.insert(rgb.end(), {255, 0, 0});
    qb::test::WritePng(folder / "a.png", 3, 2, red);
    ASSERT_TRUE(stbi_write_bmp((folder / "a.bmp").c_str(), 3, 2, 3, rgb.data()));
    ASSERT_TRUE(stbi_write_jpg((folder / "a.jpg").c_str(), 3, 2, 3, rgb.data(), 95));
    qb::test::WriteBytes(folder / "a.gif", RedGif);

    for (const char *name : {"a.png", "a.bmp", "a.jpg", "a.gif"}) {
        Picture picture;
        std::string error;
        ASSERT_TRUE(PictureDecoder::DecodeFile(folder / name, picture, error)) << name << ": " << error;
        // The decoder gives four bytes per pixel for every format, also for those written without
        // alpha.
        EXPECT_EQ(picture.rgba.size(), std::size_t(picture.width) * std::size_t(picture.height) * 4) << name;
        // Limits instead of exact values, because JPEG is lossy and does not give back pure red.
        EXPECT_GT(picture.rgba[0], 200) << name; // red
        EXPECT_LT(picture.rgba[1], 60) << name;
    }

    Picture picture;
    std::string error;
    EXPECT_FALSE(PictureDecoder::Decode(std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}, picture, error));
    EXPECT_EQ(error, "not a JPEG, BMP, PNG or GIF picture");
    // A PNG header claiming 17000 × 100 pixels is refused before anything is decoded.
    std::vector<std::uint8_t> huge = FileBytes(folder / "a.png");
    // 0x4268 is 17000 and 0x64 is 100, width first.
    const std::uint8_t size[8] = {0x00, 0x00, 0x42, 0x68, 0x00, 0x00, 0x00, 0x64}; // IHDR, big-endian
    // Offset 16 skips the 8-byte PNG signature and the chunk's 4-byte length and 4-byte type. The
    // chunk's checksum is left as it was, yet the error expected is the one about size.
    std::copy(std::begin(size), std::end(size), huge.begin() + 16);
    EXPECT_FALSE(PictureDecoder::Decode(huge, picture, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

// A chunk declaring more bytes than the file holds is refused before the decoding library sizes a
// buffer by it (this 73-byte file once made it ask for 2 GiB).
TEST(PictureDecoder, APngChunkLongerThanTheFileIsRefused)
{
    const std::vector<std::uint8_t> bytes = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0x12, 0x16, 0xf1, 0x4d, 0x00,
        0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
        0x02, 0x08, 0x02, 0x00, 0x00, 0x01, 0x00, 0x60, 0x60, 0x00, 0x5d, 0x23, 0x6e, 0x10, 0x49, 0x44, 0x41,
        0x54, 0x88, 0x61, 0x89, 0x50};
    Picture picture;
    std::string error;
    EXPECT_FALSE(PictureDecoder::Decode(bytes, picture, error));
    EXPECT_EQ(error, "the picture is damaged: a part of it runs past the end of the file");
}

// A header claiming 30000 × 30000 pixels is refused as too large, in each format, before anything
// is decoded.
TEST(PictureDecoder, AHugePictureIsCalledTooLarge)
{
    vox::test::TemporaryFolder folder;
    std::vector<std::uint8_t> rgb(3 * 2 * 3, 0x80);
    qb::test::WritePng(folder / "a.png", 3, 2, Solid(6, {1, 2, 3, 255}));
    ASSERT_TRUE(stbi_write_bmp((folder / "a.bmp").c_str(), 3, 2, 3, rgb.data()));
    ASSERT_TRUE(stbi_write_jpg((folder / "a.jpg").c_str(), 3, 2, 3, rgb.data(), 95));
    const std::vector<std::uint8_t> jpeg = FileBytes(folder / "a.jpg");

    struct Case
    {
        const char *name;
        std::vector<std::uint8_t> bytes;
        // Where the format's header keeps the width and height.
        std::size_t at;
        std::vector<std::uint8_t> size; // 30000 × 30000 in the format's own order
    };
    // 30000 is 0x7530. PNG stores it big-endian in 32 bits, GIF little-endian in 16 bits right
    // after the 6-byte signature, and BMP little-endian in 32 bits after the 14-byte file header
    // and a 4-byte header size. The JPEG offset of 0 is replaced below.
    std::vector<Case> cases = {
        {"PNG", FileBytes(folder / "a.png"), 16, {0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30}},
        {"GIF", RedGif, 6, {0x30, 0x75, 0x30, 0x75}},
        {"BMP", FileBytes(folder / "a.bmp"), 18, {0x30, 0x75, 0, 0, 0x30, 0x75, 0, 0}},
        {"JPEG", jpeg, 0, {0x75, 0x30, 0x75, 0x30}},
    };
    // The baseline start-of-frame marker. Its position depends on the segments before it, so it is
    // searched for.
    const std::vector<std::uint8_t> sof0 = {0xFF, 0xC0};
    // The 5 bytes skipped are the marker (2), the segment length (2) and the sample precision (1).
    // Height and width follow, in that order, which makes no difference here as they are equal.
    cases[3].at = std::size_t(std::search(jpeg.begin(), jpeg.end(), sof0.begin(), sof0.end()) - jpeg.begin()) + 5;
    for (Case &c : cases) {
        std::copy(c.size.begin(), c.size.end(), c.bytes.begin() + std::ptrdiff_t(c.at));
        Picture picture;
        std::string error;
        EXPECT_FALSE(PictureDecoder::Decode(c.bytes, picture, error)) << c.name;
        EXPECT_EQ(error, "the picture is too large (30000 x 30000 pixels)") << c.name;
    }
}

TEST(PictureFrame, PlacementKeepsProportionsCentred)
{
    struct Case { int pictureWidth, pictureHeight; Fit fit; Placement expected; };
    // Expected values are x, y, width and height. For 3 × 2 the width fills 128, the height is 128
    // * 2 / 3 = 85 and the top bar is (128 - 85) / 2 = 21, both rounded down. For 1000 × 1 the
    // height would come to 0 and is raised to 1, with y = 127 / 2 = 63.
    const Case cases[] = {
        {3, 2, Fit::KeepProportions, {0, 21, 128, 85}},
        {2, 3, Fit::KeepProportions, {21, 0, 85, 128}},
        {50, 50, Fit::KeepProportions, {0, 0, 128, 128}},
        {1000, 1, Fit::KeepProportions, {0, 63, 128, 1}}, // never thinner than a pixel
        {3, 2, Fit::Stretch, {0, 0, 128, 128}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlacePicture(128, 128, c.pictureWidth, c.pictureHeight, c.fit), c.expected)
            << c.pictureWidth << "x" << c.pictureHeight;
}

TEST(PictureFrame, BarsAndTransparencyShowTheBackground)
{
    const Rgb green{0, 255, 0};
    Frame frame;
    std::string error;
    // A 2 × 1 red picture in a 4 × 4 frame: rows 1 and 2 red, rows 0 and 3 the background.
    ASSERT_TRUE(FramePicture({2, 1, Solid(2, {255, 0, 0, 255})}, 4, 4, Fit::KeepProportions, green, frame, error));
    // 4 × 4 pixels of three bytes; the frame holds no alpha, since transparency is blended away
    // while framing.
    EXPECT_EQ(frame.rgb.size(), 48u);
    EXPECT_TRUE(PixelAt(frame, 0, 0) == green);
    EXPECT_TRUE(PixelAt(frame, 3, 3) == green);
    EXPECT_TRUE((PixelAt(frame, 1, 1) == Rgb{255, 0, 0}));
    EXPECT_TRUE((PixelAt(frame, 2, 2) == Rgb{255, 0, 0}));

    // Half-transparent white over black blends to mid grey.
    ASSERT_TRUE(FramePicture({1, 1, {255, 255, 255, 128}}, 2, 2, Fit::Stretch, {0, 0, 0}, frame, error));
    // 255 * 128 / 255 = 128 over black; the tolerance of 1 leaves room for rounding in the blend.
    EXPECT_NEAR(PixelAt(frame, 1, 1).red, 128, 1);
}

TEST(PictureFrame, Rgb565LittleEndianRounded)
{
    // White, red, green, blue and a mid grey, three bytes each.
    const Frame frame{5, 1, {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 128, 128, 128}};
    // Grey 128 scales to 128 * 31 / 255 = 15.6, rounded to 16, and in green to 128 * 63 / 255 =
    // 31.6, rounded to 32. Packed as 5, 6 and 5 bits that is 0x8410, stored low byte first as
    // 0x10, 0x84.
    EXPECT_EQ(EncodeRgb565(frame),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x10, 0x84}));
}

TEST(PictureKitLibrary, ConvertsThroughItsExportAndSaysWhyItRefuses)
{
    // The function pointers taken below are valid only while the library stays loaded, so this
    // object has to outlive them.
    vox::SharedLibrary library;
    ASSERT_TRUE(library.load(vox::ProgramFolder() / vox::SharedLibrary::platformFileName("PictureKit")))
        << library.errorString();
    const auto convert = library.function<ConvertImageResourceToRBFFunction>(PICTUREKIT_CONVERT_IMAGE);
    const auto lastError = library.function<PictureKitLastErrorFunction>(PICTUREKIT_LAST_ERROR);
    ASSERT_TRUE(convert && lastError);

    vox::test::TemporaryFolder folder;
    qb::test::WritePng(folder / "p.png", 3, 2, Solid(6, {0, 0, 255, 255}));
    const std::string source = (folder / "p.png").string();
    const std::string output = (folder / "p.png.rbf").string();
    const unsigned char white[3] = {255, 255, 255};

    // Returns 1 on success and 0 on refusal; the reason for a refusal is then read through
    // lastError.
    ASSERT_EQ(convert(source.c_str(), output.c_str(), 128, 128, 2, 1, white), 1) << lastError();
    const std::vector<std::uint8_t> bytes = FileBytes(output);
    // 128 × 128 pixels of two bytes, with no header before them.
    ASSERT_EQ(bytes.size(), 32768u);
    EXPECT_EQ(bytes[0], 0xFF); // top bar: white
    // A row takes 256 bytes, so this is row 64, pixel 64. Blue is 0x001F, low byte first.
    EXPECT_EQ(bytes[64 * 256 + 128], 0x1F); // the middle: blue
    EXPECT_EQ(bytes[64 * 256 + 129], 0x00);

    // Removes the good result, so that the last check proves that none of the refused calls wrote
    // a file.
    std::filesystem::remove(output);
    EXPECT_EQ(convert(source.c_str(), output.c_str(), 128, 128, 3, 1, white), 0);
    EXPECT_NE(std::string(lastError()).find("pixel format"), std::string::npos);
    // The error names the missing file, so the caller can tell which one of a list failed.
    EXPECT_EQ(convert((folder / "none.png").c_str(), output.c_str(), 128, 128, 2, 1, white), 0);
    EXPECT_NE(std::string(lastError()).find("none.png"), std::string::npos);
    EXPECT_EQ(convert(source.c_str(), output.c_str(), 0, 128, 2, 1, white), 0);
    EXPECT_FALSE(std::filesystem::exists(output));
}

} // namespace vox::picture
