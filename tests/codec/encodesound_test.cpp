/*
 * Runs EncodeSound and ToneCodecEncoder against the codec library in the program folder, and
 * against folders where that library is missing, cut short or has no converter. Inputs are WAV
 * files made in a temporary folder. Results are judged by the returned path, the messages recorded
 * by the scripted port, and the ".rbf" file written beside the input. The threading test calls the
 * encoder directly and calls finished() last, because after that the encoder answers
 * LibraryMissing.
 */
#include "common/programfolder.h"
#include "common/tonecodeclibrary.h"
#include "editor/audio/encodesound.h"
#include "editor/audio/tonecodecencoder.h"
#include "editor/project/workspace.h"
#include "tests/audio/soundfixtures.h"
#include "tests/codec/codecfixtures.h"
#include "tests/support/scriptedport.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <future>

namespace vox {
namespace {

namespace fs = std::filesystem;
using Shown = std::vector<std::pair<std::string, std::string>>; // caption, text

// Reduces the recorded messages to plain pairs, so that one EXPECT_EQ checks their texts, their
// number and their order together.
Shown MessagesOf(const test::ScriptedPort &port)
{
    Shown shown;
    for (const auto &message : port.messages)
        shown.emplace_back(message.caption, message.text);
    return shown;
}

// The default of 4000 samples at 8000 Hz is half a second of sound.
std::string WriteSpeechWav(const fs::path &path, std::size_t samples = 4000)
{
    test::WritePcmWav(path, 8000, {test::SpeechLikeSignal(samples, 8000)});
    return path.string();
}

TEST(EncodeSound, AnswersTheRbfPathAndReportsEachOutcome)
{
    test::TemporaryFolder folder;
    fs::create_directories(folder / "x.sound");
    const std::string good = WriteSpeechWav(folder / "x.sound" / "a.wav");
    const std::string bad = (folder / "x.sound" / "bad.wav").string();
    // Four bytes that form no WAV header: the library loads, and the failure comes from the
    // conversion itself.
    test::WriteBytes(bad, {'n', 'o', 'p', 'e'});
    const fs::path empty = folder / "no library here";
    fs::create_directories(empty);
    // A codec library cut short is refused before the loader maps it, like a missing one.
    const fs::path damaged = folder / "damaged library";
    fs::create_directories(damaged);
    const std::vector<std::uint8_t> library = test::ReadBytes(ToneCodecLibrary::PathIn(ProgramFolder()));
    // Only the first 8192 bytes are kept, so the real library must be at least that long for the
    // iterator range to be valid.
    test::WriteBytes(ToneCodecLibrary::PathIn(damaged), {library.begin(), library.begin() + 8192});

    struct Case
    {
        const char *what;
        fs::path programFolder;
        std::string input;
        // The output path is answered even when the conversion fails or the converter is absent;
        // an empty answer is expected only when the library cannot be loaded.
        std::string answer;
        Shown messages;
        bool written;
    };
    const std::vector<Case> cases = {
        {"success", ProgramFolder(), good, good + ".rbf", {}, true},
        {"converter fails", ProgramFolder(), bad, bad + ".rbf",
         {{"VoxBuilder", "Fail!"}, {"VoxBuilder", bad}}, false},
        {"library missing", empty, good, "", {{"RK4500 SpeechKit V1.0", "Load ToneCodec Library Fail!"}}, false},
        {"library cut short", damaged, good, "", {{"RK4500 SpeechKit V1.0", "Load ToneCodec Library Fail!"}}, false},
        // A library without the converter: nothing is written and nothing is said.
        {"export missing", VOX_NO_EXPORT_LIBRARY_DIR, good, good + ".rbf", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases share good.wav. Without this, the file left by "success" would still exist
        // in the later cases, which expect nothing to be written.
        fs::remove(c.input + ".rbf");
        test::ScriptedPort port;
        ToneCodecEncoder encoder(c.programFolder);
        EXPECT_EQ(EncodeSound(port, encoder, c.input), c.answer);
        EXPECT_EQ(MessagesOf(port), c.messages);
        EXPECT_EQ(fs::exists(c.input + ".rbf"), c.written);
    }
}

// The filler slots of the flash image are laid out 68 bytes apart without measuring.
TEST(EncodeSound, SilenceFileEncodesToTheFillerStep)
{
    test::TemporaryFolder folder;
    const fs::path silence = folder / kSilenceFileName;
    // The encoded file goes beside its input, so a copy is encoded and the program folder stays as
    // it was.
    fs::copy_file(ProgramFolder() / kSilenceFileName, silence);
    test::ScriptedPort port;
    ToneCodecEncoder encoder;
    const std::string encoded = EncodeSound(port, encoder, silence.string());
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(fs::file_size(encoded), static_cast<std::uintmax_t>(kFillerStep));
}

// The compiler encodes on several threads and reports in library order.
TEST(EncodeSound, ParallelEncodingGivesTheSerialBytes)
{
    test::TemporaryFolder folder;
    std::vector<std::string> inputs;
    // The lengths run from 3000 to 6500 samples, so outputs swapped between threads would differ
    // from the serial ones.
    for (int i = 0; i < 8; ++i)
        inputs.push_back(WriteSpeechWav(folder / ("s" + std::to_string(i) + ".wav"), 3000 + 500 * i));
    ToneCodecEncoder encoder;
    std::vector<std::vector<std::uint8_t>> serial;
    for (const std::string &input : inputs) {
        ASSERT_EQ(encoder.encode(input).status, EncodeResult::Status::Ok);
        serial.push_back(test::ReadBytes(input + ".rbf"));
        // Removed so that the bytes read back later can only come from the parallel run.
        fs::remove(input + ".rbf");
    }
    std::vector<std::future<EncodeResult>> running;
    // std::launch::async starts each task at once; the default policy may defer it until get() and
    // run them one after another. The input is captured by value, while the one encoder is shared
    // by reference.
    for (const std::string &input : inputs)
        running.push_back(std::async(std::launch::async, [&encoder, input] { return encoder.encode(input); }));
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // get() waits for this file's task, so its output is complete before it is read on the
        // next line.
        EXPECT_EQ(running[i].get().status, EncodeResult::Status::Ok);
        EXPECT_EQ(test::ReadBytes(inputs[i] + ".rbf"), serial[i]) << inputs[i];
    }
    // After the last file the library is released in the background; a late call never runs on it.
    encoder.finished();
    EXPECT_EQ(encoder.encode(inputs[0]).status, EncodeResult::Status::LibraryMissing);
}

} // namespace
} // namespace vox
