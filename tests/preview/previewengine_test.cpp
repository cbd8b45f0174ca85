// The preview engine in simulated time: what is heard when, the progress bar, the editing state
// and the messages, over the recording sound output.
#include "editor/preview/previewengine.h"

#include "common/programfolder.h"
#include "common/wavwriter.h"
#include "editor/audio/tonecodecencoder.h"
#include "editor/preview/encodedsoundreader.h"
#include "editor/preview/recordingsoundoutput.h"
#include "editor/preview/simulatedclock.h"
#include "tests/audio/soundfixtures.h"
#include "tests/codec/codecfixtures.h"
#include "tests/preview/fakepreviewwindow.h"
#include "tests/support/testpaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace vox {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using Ms = std::chrono::milliseconds;

// Eight samples make a millisecond, so a sound of whole milliseconds has a whole number of
// samples.
constexpr int kRate = 8000;

// What the output played, relative to when the command was given.
struct Heard
{
    Ms start;
    Ms length;
    // Less than the length when the sound was stopped early: a 1000 ms sound stopped at 210 ms is
    // {0, 1000, 210}.
    Ms heard;
    bool operator==(const Heard &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Heard.
// Without it a failed match would not show the three times in milliseconds.
void PrintTo(const Heard &heard, std::ostream *out)
{
    *out << "{start " << heard.start.count() << ", length " << heard.length.count() << ", heard "
         << heard.heard.count() << "}";
}

// A library sound: `samples` at `rate` written to `path`.
CSound LibrarySound(const std::filesystem::path &path, int rate, const std::vector<std::int16_t> &samples)
{
    Text error;
    EXPECT_TRUE(WavWriter::Write(path, rate, samples, error)) << error;
    CSound entry;
    entry.kind = CSound::kSoundFile;
    entry.path = path.string();
    entry.name = path.filename().string();
    entry.sampleRate = rate;
    // Multiplies before dividing, so that parts of a second survive the integer division: 5600
    // samples at 8000 Hz give 5600000 / 8000 = 700 ms.
    entry.lengthMs = static_cast<int>(samples.size() * 1000 / static_cast<std::size_t>(rate));
    return entry;
}

// The test thread plays the part of the window's thread: it gives the commands, moves the
// simulated clock and ticks the engine's timer, while the engine's workers play into the recording
// output. No test waits for real playing time. The usual order is becomeIdle(), markCommand(), a
// command, run(), then a look at heard() and the window.
class PreviewEngineTest : public testing::Test
{
protected:
    // A library sound of `ms` milliseconds; sounds are told apart by their lengths.
    CSound sound(const std::string &name, int ms)
    {
        // Dividing by 1000.0 keeps the fraction; an integer division would turn 700 ms into a tone
        // of 0 seconds.
        return LibrarySound(folder / name, kRate, test::Tone(kRate, ms / 1000.0, 440));
    }

    static CSoundList playlist(std::initializer_list<CSound> entries)
    {
        CSoundList list;
        for (const CSound &entry : entries)
            list.addTail(entry);
        return list;
    }

    // Runs the window's timer for `duration`, and the workers along with it.
    void run(Ms duration)
    {
        // Time moves in whole ticks of 30 ms and rounds up: run(100ms) makes four ticks and moves
        // the clock by 120 ms. The clock advances first, so that each tick sees what happened up
        // to its own time.
        for (Ms t{0}; t < duration; t += PreviewEngine::kTimerInterval) {
            clock.advance(PreviewEngine::kTimerInterval);
            engine->TimerTick();
        }
    }
    // Ten silent ticks: a Play command is accepted.
    void becomeIdle() { run(300ms); }
    // Marks the moment a command is given; heard() counts from it.
    void markCommand()
    {
        // Lets the workers come to rest first, so that work left from before is not counted
        // against the new command.
        clock.settle();
        m_commandTime = clock.now();
    }

    std::vector<Heard> heard() const
    {
        std::vector<Heard> result;
        // Start times are relative to the last markCommand(), but the list holds every sound since
        // the test began. Without a mark the starts are plain clock times.
        for (const RecordingSoundOutput::Played &played : output.played())
            result.push_back({played.start - m_commandTime, played.length, played.heard()});
        return result;
    }

    test::TemporaryFolder folder;
    SimulatedClock clock;
    RecordingSoundOutput output{clock};
    test::FakePreviewWindow window;
    ToneCodecEncoder encoder{ProgramFolder()};
    EncodedSoundReader encodedReader{encoder, ProgramFolder()};
    // Declared after the objects it is given, so it is built after them and destroyed before them.
    // It is a pointer so that a test can end the engine early and still look at the output.
    std::unique_ptr<PreviewEngine> engine = std::make_unique<PreviewEngine>(output, window, clock, encodedReader);

private:
    Ms m_commandTime{0};
};

TEST_F(PreviewEngineTest, LibrarySoundPlaysWithTheBarSteppingEvery100ms)
{
    const CSound a = sound("a.wav", 1000);
    becomeIdle();
    markCommand();
    engine->PreviewLibrarySound(a);
    run(2000ms);

    EXPECT_THAT(heard(), ElementsAre(Heard{0ms, 1000ms, 1000ms}));
    const auto bar = window.bar();
    EXPECT_EQ(bar.upper, 11); // 1000 / 100 + 1
    EXPECT_EQ(bar.position, 10); // steps at 0, 100 … 900 ms
    EXPECT_THAT(window.editingChanges(), IsEmpty()) << "editing stays enabled during a library preview";
    EXPECT_THAT(window.messages(), IsEmpty());
}

TEST_F(PreviewEngineTest, BarNeverPassesItsUpperEnd)
{
    CSound longer = sound("long.wav", 2000);
    longer.lengthMs = 300; // the entry claims less than the file holds
    becomeIdle();
    engine->PreviewLibrarySound(longer);
    run(2500ms);
    const auto bar = window.bar();
    // 300 / 100 + 1, from the entry's length. The file's 2000 ms would need twenty steps, so the
    // bar has to stop at 4 while the sound goes on.
    EXPECT_EQ(bar.upper, 4);
    EXPECT_EQ(bar.position, 4);
    EXPECT_FALSE(bar.passedUpper);
}

TEST_F(PreviewEngineTest, LibraryPreviewWithoutSelectionAsksForOne)
{
    becomeIdle();
    // An empty optional means that nothing is selected. The engine has to answer with a message
    // and start no sound.
    engine->PreviewLibrarySound(std::nullopt);
    run(100ms);
    EXPECT_THAT(window.messages(), ElementsAre("RK4500 SpeechKit V1.0: Pls select a sound to play"));
    EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(PreviewEngineTest, AMadeSoundIsMadeOnTheWorkerAndPlaysLikeALibrarySound)
{
    auto made = std::make_shared<WavAudio>();
    made->sampleRate = kRate;
    made->samples = test::Tone(kRate, 0.5, 440);
    const std::thread::id windowThread = std::this_thread::get_id();
    // Atomic because the worker writes it and the test thread reads it.
    std::atomic<bool> madeOnWorker{false};
    becomeIdle();
    markCommand();
    // The function runs on another thread and holds references to this test's locals, so the
    // preview has to be run while they are still in scope.
    engine->PreviewMadeSound([&] {
        madeOnWorker = std::this_thread::get_id() != windowThread;
        return ReadSound{made, {}};
    });
    run(1000ms);
    EXPECT_TRUE(madeOnWorker);
    EXPECT_THAT(heard(), ElementsAre(Heard{0ms, 500ms, 500ms}));
    EXPECT_EQ(window.bar().upper, 6); // 500 / 100 + 1
    EXPECT_EQ(window.bar().position, 5);
    EXPECT_THAT(window.editingChanges(), IsEmpty());

    // A sound that cannot be made is told, once, and nothing plays.
    becomeIdle();
    engine->PreviewMadeSound([] { return ReadSound{nullptr, Text::verbatim("There is no compiled image.")}; });
    run(100ms);
    EXPECT_THAT(window.messages(), ElementsAre("RK4500 SpeechKit V1.0: There is no compiled image."));
    // The one sound is the first preview's; the failed one added none.
    EXPECT_EQ(heard().size(), 1u);
}

TEST_F(PreviewEngineTest, PlayIsRefusedUntilTheChannelHasBeenSilentFor300ms)
{
    const CSound a = sound("a.wav", 200);
    run(270ms); // nine ticks after program start
    engine->PreviewLibrarySound(a);
    run(30ms);
    EXPECT_THAT(heard(), IsEmpty()) << "within 300 ms after start";

    engine->PreviewLibrarySound(a);
    run(210ms); // plays and ends
    ASSERT_EQ(heard().size(), 1u);
    // Refused. The 200 ms sound has ended, but the tick at 210 ms is the first that can find the
    // channel silent.
    engine->PreviewLibrarySound(a);
    run(240ms);
    // Ticks at 210 to 450 ms make nine silent ones at most, one short of the ten needed. The 60 ms
    // below add two more, and the same command is then accepted.
    engine->PreviewLibrarySound(a);
    clock.settle();
    EXPECT_EQ(heard().size(), 1u) << "within 300 ms after the channel last played";

    run(60ms);
    engine->PreviewLibrarySound(a);
    clock.settle();
    EXPECT_EQ(heard().size(), 2u);
}

TEST_F(PreviewEngineTest, PlaylistPlaysFromTheSelectedRowWithSilencesTimed)
{
    const CSound skipped = sound("skipped.wav", 100);
    const CSound a = sound("a.wav", 1000);
    const CSound b = sound("b.wav", 700);
    CSoundList list = playlist({skipped, a, CSound::Silence(500), b});
    becomeIdle();
    markCommand();
    engine->PreviewPlaylist(list, 1);
    list.removeAll(); // the preview plays the copy taken when Play was accepted
    list.addTail(skipped);

    clock.settle();
    EXPECT_THAT(window.editingChanges(), ElementsAre(false));
    EXPECT_TRUE(engine->acceptsPlay()) << "a playlist preview is open to another Play command";
    // The count starts at the selected row: the skipped 100 ms would have made it 23. Unlike a
    // library preview, a playlist adds no extra step.
    EXPECT_EQ(window.bar().upper, 22); // (1000 + 500 + 700) / 100

    run(2200ms);
    EXPECT_THAT(heard(), ElementsAre(Heard{0ms, 1000ms, 1000ms}, Heard{1500ms, 700ms, 700ms}));
    EXPECT_THAT(window.editingChanges(), ElementsAre(false)) << "not before ten silent ticks";
    // b ends at 2200 ms and the run above stopped at 2220 ms, the first silent tick. The tenth
    // comes at 2490 ms, within these eleven ticks.
    run(330ms);
    EXPECT_THAT(window.editingChanges(), ElementsAre(false, true));
    EXPECT_FALSE(window.bar().passedUpper);
    EXPECT_THAT(window.messages(), IsEmpty());
}

TEST_F(PreviewEngineTest, SilenceStepsTheBarEvery120msAndAcceptsAPlayCommand)
{
    const CSound a = sound("a.wav", 200);
    becomeIdle();
    markCommand();
    engine->PreviewPlaylist(playlist({CSound::Silence(1000)}), 0);
    run(300ms);
    EXPECT_EQ(window.bar().position, 3); // after 10, 130 and 250 ms

    engine->PreviewLibrarySound(a); // accepted during the silence
    // Goes on to 1200 ms, past the end of the silence at 1000 ms, so that a range set by the
    // playlist in that time would show below.
    run(900ms);
    EXPECT_THAT(heard(), ElementsAre(Heard{300ms, 200ms, 200ms}));
    // 200 / 100 + 1, in place of the playlist's 1000 / 100 = 10.
    EXPECT_EQ(window.bar().upper, 3) << "the library preview set its own range";
}

TEST_F(PreviewEngineTest, PlaylistEndingWithASilenceGivesEditingBack)
{
    const CSound a = sound("a.wav", 100);
    becomeIdle();
    engine->PreviewPlaylist(playlist({a, CSound::Silence(200)}), 0);
    // The entries take 300 ms together; the rest leaves time for the ten silent ticks, although
    // the last entry plays no sound.
    run(1000ms);
    EXPECT_THAT(window.editingChanges(), ElementsAre(false, true));
}

TEST_F(PreviewEngineTest, PlaylistWithoutSelectionRunsTheShortBar)
{
    const CSound a = sound("a.wav", 100);
    // No row at all, and a row past the end of a one-entry playlist, have to behave alike.
    for (const std::optional<int> row : {std::optional<int>{}, std::optional<int>{5}}) {
        becomeIdle();
        engine->PreviewPlaylist(playlist({a}), row);
        // The second round has no becomeIdle() after it, so both the full bar and the return of
        // editing have to fit in these eleven ticks.
        run(330ms);
        const auto bar = window.bar();
        EXPECT_EQ(bar.upper, 10);
        EXPECT_EQ(bar.position, 10);
    }
    EXPECT_THAT(heard(), IsEmpty());
    EXPECT_THAT(window.editingChanges(), ElementsAre(false, true, false, true));
}

TEST_F(PreviewEngineTest, EscapeDuringASilenceEndsThePlaylistPreview)
{
    const CSound a = sound("a.wav", 100);
    becomeIdle();
    engine->PreviewPlaylist(playlist({CSound::Silence(1000), a}), 0);
    run(300ms);
    engine->StopPreview();
    // Goes well past 1000 ms, where the silence would have ended and a would have started.
    run(3000ms);
    EXPECT_THAT(heard(), IsEmpty());
    EXPECT_THAT(window.editingChanges(), ElementsAre(false, true)) << "enabled by the stop, never again";
}

TEST_F(PreviewEngineTest, EscapeDuringASoundSilencesEverySoundThatStartsWithin1280ms)
{
    const CSound a = sound("a.wav", 1000);
    const CSound b = sound("b.wav", 300);
    const CSound c = sound("c.wav", 400);
    becomeIdle();
    markCommand();
    engine->PreviewPlaylist(playlist({a, b, CSound::Silence(1400), c}), 0);
    run(210ms);
    engine->StopPreview(); // at 210 ms: the guard lasts until 1490 ms
    clock.settle();
    EXPECT_FALSE(output.isPlaying()) << "Stop acts at once";

    run(3000ms);
    // b starts inside the guard and is silenced; the silence clears the request and plays in
    // full (to 1620 ms), so c starts after the guard and is heard.
    EXPECT_THAT(heard(), ElementsAre(Heard{0ms, 1000ms, 210ms}, Heard{1620ms, 400ms, 400ms}));
    EXPECT_THAT(window.editingChanges(), ElementsAre(false, true));
}

TEST_F(PreviewEngineTest, OneMessagePerPlayCommandAndThePlaylistGoesOn)
{
    const CSound a = sound("a.wav", 300);
    CSound broken = sound("broken.wav", 100);
    // The temporary stream closes the file at the end of this statement, so the text is on disk
    // before the preview reads it. The entry keeps its length of 100 ms.
    std::ofstream(broken.path, std::ios::trunc) << "not a sound";
    CSound missing = a;
    missing.path = (folder / "missing.wav").string();

    becomeIdle();
    markCommand();
    engine->PreviewPlaylist(playlist({broken, a, missing}), 0);
    run(1000ms);
    // a starts at 0 ms: the unreadable entry before it takes no playing time.
    EXPECT_THAT(heard(), ElementsAre(Heard{0ms, 300ms, 300ms}));
    // Two entries cannot be played, but only the first is told; the missing file stays silent
    // because this command has already given its message.
    EXPECT_THAT(window.messages(),
                ElementsAre("RK4500 SpeechKit V1.0: Cannot play " + broken.path +
                            ": not a WAV file (no RIFF/WAVE header)"));
    EXPECT_THAT(window.editingChanges(), ElementsAre(false, true));

    output.failWith(Text::verbatim("no sound output device was found"));
    // Each command holds two sounds that fail and still gives one message. The second command
    // gives its own, so the limit starts afresh with every Play.
    for (int command = 0; command < 2; ++command) {
        becomeIdle();
        engine->PreviewPlaylist(playlist({a, CSound::Silence(100), a}), 0);
        run(600ms);
    }
    EXPECT_EQ(heard().size(), 1u);
    const std::string noDevice = "RK4500 SpeechKit V1.0: No sound can be played: no sound output device was found";
    EXPECT_THAT(window.messages(), ElementsAre(testing::_, noDevice, noDevice));
    // One pair of changes for each of the three playlist commands.
    EXPECT_THAT(window.editingChanges(), ElementsAre(false, true, false, true, false, true))
        << "editing comes back after a preview that played nothing";
}

TEST_F(PreviewEngineTest, AFilePlayedTwiceIsReadOnce)
{
    const CSound a = sound("a.wav", 200);
    becomeIdle();
    engine->PreviewPlaylist(playlist({a, CSound::Silence(100), a}), 0);
    // Lets the workers read the file before it is removed.
    clock.settle();
    std::filesystem::remove(a.path); // the second play must come from what was read
    run(800ms);
    const auto played = output.played();
    ASSERT_EQ(played.size(), 2u);
    // Compares the pointers, not the samples: both plays share the same audio.
    EXPECT_EQ(played[0].audio, played[1].audio);
    EXPECT_EQ(output.openCount(), 1) << "the output is opened once per Play command";
    EXPECT_THAT(window.messages(), IsEmpty());
}

TEST_F(PreviewEngineTest, ClosingDuringAPreviewEndsItsWorkers)
{
    const CSound a = sound("a.wav", 100);
    becomeIdle();
    engine->PreviewPlaylist(playlist({CSound::Silence(60000), a}), 0);
    // Adds a library preview, so that a sound and a long silence are both under way when the
    // engine ends.
    engine->PreviewLibrarySound(a);
    run(60ms);
    // Nothing advances the clock during this call, so the silence cannot run out by itself; the
    // engine has to break off the wait.
    engine.reset(); // must not wait out the minute of silence
    EXPECT_FALSE(output.isPlaying());
}

TEST_F(PreviewEngineTest, PlayAsEncodedPlaysWhatTheModuleWouldPlay)
{
    const int rate = 16000;
    const auto original = test::SpeechLikeSignal(rate, rate);
    const CSound speech = LibrarySound(folder / "speech.wav", rate, original);

    becomeIdle();
    engine->PreviewLibrarySound(speech, PreviewMode::AsEncoded);
    run(1500ms);
    ASSERT_THAT(window.messages(), IsEmpty());
    const auto played = output.played();
    ASSERT_EQ(played.size(), 1u);
    const WavAudio &decoded = *played[0].audio;
    EXPECT_EQ(decoded.sampleRate, rate);
    // The codec must give back as many samples as it was given, without padding at the end.
    EXPECT_EQ(decoded.samples.size(), original.size());
    EXPECT_NE(decoded.samples, original) << "the codec's loss is heard";
    // Together with the line above this sets two limits: the sound has changed, yet the error has
    // less than a tenth of the signal's power.
    EXPECT_GT(test::SnrDb(original, decoded.samples), 10.0);
    // Nothing was written beside the library's files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // The same sound as recorded, after an encoded preview: not taken from the encoded cache.
    becomeIdle();
    engine->PreviewLibrarySound(speech);
    run(1500ms);
    ASSERT_EQ(output.played().size(), 2u);
    // Exact equality, since a sound played as recorded passes through no codec.
    EXPECT_EQ(output.played()[1].audio->samples, original);
}

TEST_F(PreviewEngineTest, PlayAsEncodedWithoutTheCodecSaysSo)
{
    test::TemporaryFolder emptyProgramFolder;
    ToneCodecEncoder missingEncoder{emptyProgramFolder.path()};
    EncodedSoundReader missingCodec{missingEncoder, emptyProgramFolder.path()};
    // A second engine on the same output, window and clock; only its encoded reader differs,
    // looking for the codec in an empty folder.
    PreviewEngine withoutCodec(output, window, clock, missingCodec);
    const CSound a = sound("a.wav", 100);
    // run() ticks the fixture's engine, not this one, so the ten ticks are given by hand. The
    // clock stands still meanwhile: the command is accepted by counted ticks, not by elapsed time.
    for (int tick = 0; tick < 10; ++tick)
        withoutCodec.TimerTick();
    withoutCodec.PreviewPlaylist(playlist({a, a}), 0, PreviewMode::AsEncoded);
    run(300ms);
    EXPECT_THAT(heard(), IsEmpty());
    const auto messages = window.messages();
    // The same sound is listed twice and fails as encoded, but the command gives one message.
    ASSERT_EQ(messages.size(), 1u);
    // Checks the start and the end of the reason only, so the test does not depend on how the
    // library is named in between.
    EXPECT_THAT(messages[0], testing::HasSubstr("Cannot play " + a.path + " as encoded: the speech codec library "));
    EXPECT_THAT(messages[0], testing::HasSubstr("cannot be loaded"));
}

} // namespace
} // namespace vox
