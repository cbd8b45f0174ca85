/*
 * Runs a compile on a worker thread, once while the main thread goes on editing the project and
 * once with a cancel raised part way. Both tests fill a fixture with sounds, start the worker,
 * join it and only then read the result, which is a plain variable that the join hands over. The
 * sink and the cancelling encoder stand in for what the compile calls from its own threads, so
 * what they share is behind a mutex or atomic.
 */
#include "tests/image/compilefixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace vox::test {
namespace {

using Outcome = CompileResult::Outcome;

// A message sink that any thread may call, as the window's is.
class LockedSink : public MessageSink
{
public:
    void showMessage(const Text &, const Text &text, MessageIcon) override
    {
        std::lock_guard lock(m_mutex);
        m_texts.push_back(text.english());
    }
    std::vector<std::string> texts() const
    {
        std::lock_guard lock(m_mutex);
        return m_texts;
    }

private:
    // Mutable so that the const texts() can take the lock too.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
};

// Sets the cancel flag once `after` files have been encoded.
class CancellingEncoder : public FakeEncoder
{
public:
    CancellingEncoder(std::atomic<bool> &cancel, int after) : m_cancel(cancel), m_after(after) {}
    EncodeResult encode(const std::string &inputPath) override
    {
        EncodeResult result = FakeEncoder::encode(inputPath);
        // The atomic increment gives each call its own count, so parallel jobs cannot both miss
        // the limit. Calls after the limit just set the flag again.
        if (++m_done >= m_after)
            m_cancel = true;
        return result;
    }

private:
    std::atomic<bool> &m_cancel;
    const int m_after;
    std::atomic<int> m_done{0};
};

TEST(CompileOnAWorker, RunsFromItsOwnCopyWhileTheWindowThreadGoesOn)
{
    CompileFixture f;
    for (int i = 0; i < 30; ++i)
        f.addSound("s" + std::to_string(i) + ".wav", 3000 + static_cast<std::size_t>(i));
    f.workspace.equations[0].addTail(*f.workspace.soundLibrary.entryAt(3));
    // A single-job compile gives the reference bytes. Its image is deleted below, so the image
    // read at the end can only be the worker's.
    ASSERT_EQ(f.compile(1).outcome, Outcome::Complete);
    const std::vector<std::uint8_t> expected = f.image();
    std::filesystem::remove(f.imagePath());
    f.port.messages.clear();

    LockedSink sink;
    // Built on this thread before the worker starts: the edits below must not reach the compile,
    // so its copy of the project has to be complete by now.
    CompileCommand command(f.workspace, sink, f.encoder);
    std::atomic<int> lastProgress{0};
    CompileSettings settings;
    settings.jobs = 4;
    settings.progress = [&](int done, int) { lastProgress = done; };
    CompileResult result;
    std::thread worker([&] { result = command.Compile(settings); });

    // Meanwhile the window thread answers questions and edits the project it holds.
    for (int i = 0; i < 200; ++i) {
        f.port.confirmAnswers.push_back(true);
        EXPECT_TRUE(f.port.confirm(Text::verbatim("Confirm ?"), Text::verbatim("Confirm Delete ?")));
        f.workspace.equations[1].addTail(CSound::Silence(10));
        f.workspace.soundLibrary.removeAt(0);
    }
    // Nothing before this line may read the result, since the worker assigns it without a lock.
    worker.join();

    EXPECT_EQ(result.outcome, Outcome::Complete);
    EXPECT_EQ(f.image(), expected) << "the compile saw the project as it was when it was made";
    // The 30 sounds take 90435 bytes and the 480 fillers 68 bytes each; from 0x17FF0 that ends at
    // 221363, which is padded to 262144.
    EXPECT_EQ(sink.texts(), std::vector<std::string>{"BIN File Saved!\nSize: 262144 bytes"});
    // 30 sounds and one step more, just as 21 in the next test is 20 sounds and one.
    EXPECT_EQ(lastProgress, 31);
    EXPECT_TRUE(f.port.messages.empty());
}

TEST(CompileOnAWorker, CancelledPartWayLeavesThePreviousImage)
{
    CompileFixture f;
    for (int i = 0; i < 20; ++i)
        f.addSound("s" + std::to_string(i) + ".wav", 2000);
    // At 1000 bytes this cannot be mistaken for a compiled image, which is padded to at least
    // 0x40000 bytes.
    const std::vector<std::uint8_t> previous(1000, 0x5A);
    WriteFile(f.imagePath(), previous);

    std::atomic<bool> cancel{false};
    CancellingEncoder encoder(cancel, 5);
    LockedSink sink;
    CompileSettings settings;
    settings.jobs = 2;
    settings.cancel = &cancel;
    CompileResult result;
    // The command is built on the worker here, which is fine because this thread leaves the
    // project alone until the join.
    std::thread worker([&] { result = CompileCommand(f.workspace, sink, encoder).Compile(settings); });
    worker.join();

    EXPECT_EQ(result.outcome, Outcome::Cancelled);
    // With two jobs another file may be under way when the fifth one sets the flag, so the exact
    // count is not fixed.
    EXPECT_LT(encoder.calls().size(), 21u) << "no sound is started after the cancel";
    EXPECT_EQ(f.image(), previous);
    EXPECT_TRUE(sink.texts().empty());
    // The encoder leaves a ".rbf" beside each input, so those written before the cancel must have
    // been removed again. The ".rbf.h" files do not match this ending.
    for (const auto &entry : std::filesystem::directory_iterator(f.soundFolder()))
        EXPECT_FALSE(entry.path().string().ends_with(".rbf")) << entry.path();
}

} // namespace
} // namespace vox::test
