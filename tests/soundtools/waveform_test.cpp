// The waveform panel's core: the columns of a sound, read and worked out on the loader's thread.
#include "editor/soundtools/waveformloader.h"

#include "common/savefile.h"
#include "tests/soundtools/pcmfixture.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace vox {
namespace {

TEST(WaveformColumns, EachColumnHoldsTheLowestAndHighestSampleOfItsFramesOnAnyChannel)
{
    // Stereo: the left channel rises 0..7, the right one falls 0..-7.
    std::vector<float> samples;
    for (int frame = 0; frame < 8; ++frame)
        samples.insert(samples.end(), {frame / 8.0f, -frame / 8.0f});
    // Two frames fall to each column. The first covers frames 0 and 1, so its high of 1/8 comes
    // from the left channel and its low of -1/8 from the right; the last covers frames 6 and 7.
    const std::vector<WaveColumn> four = WaveformColumns(samples, 2, 4);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_FLOAT_EQ(four[0].low, -1 / 8.0f);
    EXPECT_FLOAT_EQ(four[0].high, 1 / 8.0f);
    EXPECT_FLOAT_EQ(four[3].low, -7 / 8.0f);
    EXPECT_FLOAT_EQ(four[3].high, 7 / 8.0f);

    // Fewer frames than columns: a frame spans several columns, none is left empty.
    const std::vector<WaveColumn> wide = WaveformColumns(samples, 2, 20);
    ASSERT_EQ(wide.size(), 20u);
    // Eight frames over 20 columns: the first column shows frame 0, which is zero on both
    // channels, and the last shows frame 7.
    EXPECT_FLOAT_EQ(wide[0].high, 0);
    EXPECT_FLOAT_EQ(wide[19].high, 7 / 8.0f);
    EXPECT_TRUE(WaveformColumns({}, 2, 20).empty());
}

// Collects the loader's answers, which come on its thread.
struct Answers
{
    // Guards the three lists below, which the loader's thread appends to while the test reads
    // them.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<unsigned, WaveformPicture>> pictures;
    std::vector<std::pair<unsigned, std::string>> failures;
    std::vector<std::pair<unsigned, double>> loudness;

    // The handlers keep a pointer to this object, so it must stay in place and outlive the loader
    // that holds them.
    WaveformLoader::Answers handlers()
    {
        return {[this](unsigned request, WaveformPicture picture) { add(pictures, request, std::move(picture)); },
                [this](unsigned request, Text error) { add(failures, request, error.english()); },
                [this](unsigned request, double lufs) { add(loudness, request, lufs); }};
    }
    template<typename T>
    void add(std::vector<std::pair<unsigned, T>> &list, unsigned request, T value)
    {
        std::lock_guard lock(mutex);
        list.emplace_back(request, std::move(value));
        changed.notify_all();
    }
    // The condition is called with the mutex held: it may read the lists but must not lock the
    // mutex itself. False means that 20 seconds passed without it coming true.
    bool waitFor(const std::function<bool()> &done)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), done);
    }
};

TEST(WaveformLoader, TheNewestRequestIsAnsweredWithItsPictureAndThenItsLoudness)
{
    test::TemporaryFolder folder;
    const test::PcmFormat format{16, false, 1, 8000};
    Text error;
    ASSERT_TRUE(SaveFile::writeWhole(folder / "long.wav",
                                     test::PcmWavBytes(format, test::TonePadded(format, 500, 20000, 500, 0.5)), error));
    ASSERT_TRUE(SaveFile::writeWhole(folder / "short.wav",
                                     test::PcmWavBytes(format, test::TonePadded(format, 300, 1000, 200, 0.1)), error));
    // Declared before the loader and therefore destroyed after it, since the loader's handlers
    // write into it.
    Answers answers;
    WaveformLoader loader(answers.handlers());
    loader.load(folder / "long.wav", 100);
    const unsigned newest = loader.load(folder / "short.wav", 150);
    // The long sound may or may not be answered before it is overtaken, so the test looks at the
    // last entry and not at the number of entries. The loudness follows the picture, so once it is
    // here the picture is too.
    ASSERT_TRUE(answers.waitFor([&] { return !answers.loudness.empty() && answers.loudness.back().first == newest; }));
    {
        std::lock_guard lock(answers.mutex);
        ASSERT_FALSE(answers.pictures.empty());
        // These refer into the vector, which may move its elements when another answer is added,
        // hence the lock around the whole block.
        const auto &[request, picture] = answers.pictures.back();
        EXPECT_EQ(request, newest);
        EXPECT_EQ(picture.columns.size(), 150u);
        EXPECT_NEAR(picture.measure.leadingMs(), 300, 1);
        EXPECT_NEAR(picture.measure.trailingMs(), 200, 1);
        EXPECT_EQ(picture.columns[0].high, 0.0f) << "silence";
        // 1500 ms over 150 columns are 10 ms each. Column 75 starts at 750 ms, well inside the
        // tone that lasts from 300 to 1300 ms, and spans several periods, so it reaches the full
        // amplitude.
        EXPECT_NEAR(picture.columns[75].high, 0.1, 0.01);
        // The part to keep starts 10 ms before the tone, at 290 ms; with 8 frames per ms that is
        // frame 2320, give or take one ms.
        EXPECT_NEAR(picture.keep.first, 8 * 290, 8);
        EXPECT_NEAR(answers.loudness.back().second,
                    MeasureLoudness(picture.sound->samples.data(), picture.measure.frames, 1, 8000), 1e-9);
    }

    // A new width works on the samples read already; a file that is no sound says why.
    WaveformPicture shown = answers.pictures.back().second;
    const unsigned resized = loader.resize(shown, 40);
    ASSERT_TRUE(answers.waitFor([&] { return answers.pictures.back().first == resized; }));
    EXPECT_EQ(answers.pictures.back().second.columns.size(), 40u);
    // The same sound object, not an equal one, shows that the file was not read again.
    EXPECT_EQ(answers.pictures.back().second.sound, shown.sound);

    const unsigned missing = loader.load(folder / "missing.wav", 40);
    ASSERT_TRUE(answers.waitFor([&] { return !answers.failures.empty(); }));
    // Being the first failure also shows that the overtaken request for the long sound was not
    // reported as one.
    EXPECT_EQ(answers.failures[0].first, missing);
    EXPECT_NE(answers.failures[0].second.find("missing.wav"), std::string::npos) << answers.failures[0].second;
}

} // namespace
} // namespace vox
