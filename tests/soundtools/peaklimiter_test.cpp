/*
 * Feeds a quiet tone with loud clicks through PeakLimiter and checks the output sample by sample.
 * Limited pushes the sound in blocks of a chosen size and then calls finish, after which there
 * must be as many samples out as in. The run in one single block is the reference for the others.
 */
#include "editor/soundtools/peaklimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vox {
namespace {

constexpr std::size_t kHalf = 40;
constexpr double kGain = 4.0;
constexpr double kCeiling = 0.89;

// Three seconds of a quiet stereo tone at 8000 Hz with full-scale clicks, the first and the last
// frame among them.
std::vector<float> ClickedTone()
{
    std::vector<float> samples;
    for (int frame = 0; frame < 24000; ++frame) {
        const auto value = static_cast<float>(0.1 * std::sin(frame * 0.3));
        samples.insert(samples.end(), {value, -value});
    }
    // Right channel only. With the gain of 4 a click would reach 3.8, far over the ceiling, while
    // the tone stays within 0.4.
    for (std::size_t frame : {0, 5000, 5030, 17000, 23999})
        samples[2 * frame + 1] = -0.95f;
    return samples;
}

std::vector<double> Limited(const std::vector<float> &samples, std::size_t framesPerBlock)
{
    PeakLimiter limiter(2, kHalf, kGain, kCeiling);
    std::vector<double> out;
    // Steps by whole stereo frames, and the last block may be shorter: blocks of 333 leave 24
    // frames. A block size of 0 would never advance.
    for (std::size_t at = 0; at < samples.size(); at += 2 * framesPerBlock) {
        const std::size_t end = std::min(samples.size(), at + 2 * framesPerBlock);
        limiter.push(std::span<const float>(samples).subspan(at, end - at), out);
    }
    limiter.finish(out);
    return out;
}

TEST(PeakLimiter, GivesTheSameSoundInAnyBlocksAndNeverGoesOverTheCeiling)
{
    const std::vector<float> samples = ClickedTone();
    const std::vector<double> whole = Limited(samples, samples.size());
    ASSERT_EQ(whole.size(), samples.size());
    for (std::size_t framesPerBlock : {1, 7, 333})
        EXPECT_EQ(Limited(samples, framesPerBlock), whole) << framesPerBlock << " frames a block";

    const auto loudest = std::max_element(whole.begin(), whole.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    EXPECT_LE(std::fabs(*loudest), kCeiling);
    EXPECT_GT(std::fabs(*loudest), kCeiling * 0.99) << "a click is brought to the ceiling, not below";
    // Beyond the limiter's reach of every click the gain is the plain one.
    for (std::size_t frame : {1000, 10000, 20000, 23900}) {
        EXPECT_EQ(whole[2 * frame], samples[2 * frame] * kGain) << frame;
        EXPECT_EQ(whole[2 * frame + 1], samples[2 * frame + 1] * kGain) << frame;
    }
    // Frame 5015 is 15 frames from either click, and this is its left sample, where no click was
    // put: the channels share one gain.
    EXPECT_LT(std::fabs(whole[2 * 5015]), std::fabs(samples[2 * 5015] * kGain)) << "between two near clicks";
}

} // namespace
} // namespace vox
