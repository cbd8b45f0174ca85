// The Qt Multimedia sound output against a real sound server: a PulseAudio null sink started by
// with_pulseaudio.sh, and no server at all.
#include "editor/preview/qtsoundoutput.h"

#include "common/wavwriter.h"
#include "editor/preview/previewengine.h"
#include "editor/preview/steadypreviewclock.h"
#include "editor/preview/wavsoundreader.h"
#include "tests/audio/soundfixtures.h"
#include "tests/preview/fakepreviewwindow.h"
#include "tests/support/testpaths.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace vox {
namespace {

using namespace std::chrono_literals;

// The caller picks the length to suit its check: a 5 s tone still plays when a test stops or
// replaces it, while one of 0.3 s runs out well within the wait.
std::shared_ptr<const WavAudio> ToneOf(double seconds)
{
    auto audio = std::make_shared<WavAudio>();
    audio->sampleRate = 16000;
    audio->samples = test::Tone(audio->sampleRate, seconds, 440);
    return audio;
}

// How many streams the sound server plays now.
int SinkInputs()
{
    // The short listing has one line per stream, so counting newlines counts streams. The -1 for a
    // pipe that cannot be opened equals neither 0 nor 1, so no wait below mistakes it for a
    // result.
    FILE *pactl = ::popen("pactl list short sink-inputs 2>/dev/null", "r");
    if (!pactl)
        return -1;
    int lines = 0;
    // An int holds EOF apart from the byte 0xFF, which a char could not.
    for (int c; (c = std::fgetc(pactl)) != EOF;)
        lines += c == '\n';
    ::pclose(pactl);
    return lines;
}

// Waits up to `limit` for `condition`; answers whether it came true.
bool WaitFor(std::chrono::milliseconds limit, const std::function<bool()> &condition)
{
    // The steady clock keeps the limit right when the system time is changed. The condition is
    // tested before the deadline, so one that already holds returns without a sleep.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class QtSoundOutputTest : public testing::Test
{
protected:
    // A skip or a failed assertion here keeps the test body from running, so the bodies may rely
    // on an opened output.
    void SetUp() override
    {
        if (const char *reason = std::getenv("VOX_NO_SOUND_SERVER"))
            GTEST_SKIP() << "no sound server: " << reason;
        Text error;
        ASSERT_TRUE(output.open(error)) << error;
    }

    QtSoundOutput output;
};

TEST_F(QtSoundOutputTest, PlaysOnTheServerUntilStopped)
{
    Text error;
    ASSERT_TRUE(output.play(ToneOf(5), error)) << error;
    EXPECT_TRUE(output.isPlaying());
    // The server lists the stream some time after play() returns, hence the polling. The 5 s tone
    // outlasts the 3 s limit, so it cannot end by itself first.
    EXPECT_TRUE(WaitFor(3s, [] { return SinkInputs() == 1; })) << "the server plays one stream";

    output.stopAll();
    EXPECT_FALSE(output.isPlaying()) << "silent at once";
    EXPECT_TRUE(WaitFor(3s, [] { return SinkInputs() == 0; })) << "the stream is gone";
}

TEST_F(QtSoundOutputTest, PlaysToTheEndAndANewSoundReplacesTheOld)
{
    Text error;
    ASSERT_TRUE(output.play(ToneOf(5), error)) << error;
    // Timed from before the call: a slow return from play() must not count as playing time.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(output.play(ToneOf(0.3), error)) << error;
    EXPECT_TRUE(WaitFor(5s, [&] { return !output.isPlaying(); }));
    // The tone lasts 300 ms; the bound leaves 50 ms of slack, yet a sound that was dropped would
    // end near 0 ms and fail.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms) << "played, not dropped";
    EXPECT_TRUE(WaitFor(3s, [] { return SinkInputs() == 0; }));
}

TEST_F(QtSoundOutputTest, EnginePlaysALibrarySoundThroughIt)
{
    test::TemporaryFolder folder;
    Text error;
    ASSERT_TRUE(WavWriter::Write(folder / "a.wav", 8000, test::Tone(8000, 0.5, 440), error)) << error;
    CSound sound;
    sound.kind = CSound::kSoundFile;
    sound.path = (folder / "a.wav").string();
    sound.lengthMs = 500;

    SteadyPreviewClock clock;
    test::FakePreviewWindow window;
    WavSoundReader sameReader; // playing as encoded is not this test's business
    PreviewEngine engine(output, window, clock, sameReader);
    // The ticks come before the preview and none follows it, so the start and end awaited below
    // must come about without further ticks.
    for (int tick = 0; tick < 10; ++tick)
        engine.TimerTick();
    engine.PreviewLibrarySound(sound);
    // The start has to be seen first: waiting for silence straight away could succeed before the
    // sound has begun.
    EXPECT_TRUE(WaitFor(3s, [&] { return output.isPlaying(); }));
    EXPECT_TRUE(WaitFor(3s, [&] { return !output.isPlaying(); }));
    EXPECT_THAT(window.messages(), testing::IsEmpty());
    EXPECT_EQ(window.bar().upper, 6);
}

// Run by ctest with PULSE_SERVER naming no server and VOX_EXPECT_NO_SOUND_SERVER set.
TEST(NoSoundServer, OpenAndPlayFailWithAReason)
{
    if (!std::getenv("VOX_EXPECT_NO_SOUND_SERVER"))
        GTEST_SKIP() << "runs only where ctest has taken the sound server away";
    // The fixture is not used here because its SetUp demands that open() succeeds.
    QtSoundOutput output;
    Text error;
    EXPECT_FALSE(output.open(error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(output.play(ToneOf(0.2), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(output.isPlaying());
}

} // namespace
} // namespace vox

int main(int argc, char **argv)
{
    // The application object has to exist before the tests create Qt objects that depend on it;
    // without a window, the core variant is enough.
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
