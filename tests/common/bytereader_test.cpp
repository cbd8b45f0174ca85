/*
 * Round-trips values through ByteWriter and ByteReader to pin down little-endian order, then
 * checks that a read reaching past the end is refused.
 */
#include "common/bytereader.h"
#include "common/bytewriter.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

TEST(ByteReader, ReadsWhatTheWriterWroteLittleEndian)
{
    ByteWriter writer;
    writer.putU8(0xAB);
    writer.putU16(0x1234);
    writer.putU24(0x56789A);
    writer.putI32(-2);
    writer.putBytes("hi");
    // Low byte first: the 8-bit value fills index 0, so 0x1234 starts at index 1 with 0x34 and
    // 0x56789A at index 3 with 0x9A.
    EXPECT_EQ(writer.bytes()[1], 0x34);
    EXPECT_EQ(writer.bytes()[3], 0x9A);

    ByteReader reader(writer.bytes());
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::int32_t i32 = 0;
    std::string text;
    ASSERT_TRUE(reader.readU8(u8));
    ASSERT_TRUE(reader.readU16(u16));
    ASSERT_TRUE(reader.skip(3));
    ASSERT_TRUE(reader.readI32(i32));
    ASSERT_TRUE(reader.readBytes(2, text));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(text, "hi");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.readU32(u32));
    EXPECT_TRUE(reader.failed());
}

TEST(ByteReader, AReadPastTheEndFailsWithoutMoving)
{
    const std::uint8_t bytes[] = {1, 2, 3};
    ByteReader reader(bytes);
    std::string text;
    EXPECT_FALSE(reader.readBytes(std::size_t(1) << 40, text));
    EXPECT_EQ(reader.position(), 0u);
    std::uint32_t value = 0;
    EXPECT_FALSE(reader.readU32(value));
    // Three bytes cannot fill a four-byte value, and the failed read consumes none of them.
    EXPECT_EQ(reader.remaining(), 3u);
}

} // namespace
} // namespace vox
