#include "common/soundlength.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

// Truncated towards zero in whole numbers, never rounded, and without overflow for any length.
TEST(SoundLengthMs, TruncatesTowardsZero)
{
    EXPECT_EQ(SoundLengthMs(23855, 8000), 2981); // 2981.875 ms
    EXPECT_EQ(SoundLengthMs(7, 8000), 0);
    EXPECT_EQ(SoundLengthMs(22050, 22050), 1000);
    EXPECT_EQ(SoundLengthMs(0, 8000), 0);
    EXPECT_EQ(SoundLengthMs(8000, 0), 0);
    EXPECT_EQ(SoundLengthMs(std::uint64_t(1) << 62, 4000), std::int64_t(1) << 60); // frames * 1000 would overflow
}

} // namespace
} // namespace vox
