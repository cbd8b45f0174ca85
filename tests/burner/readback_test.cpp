// Reading the chip back: the driver's read and its reasons, the download's verify, the retries it
// counts on screen, and copying the chip into a file.
#include "burner/download/chipreader.h"
#include "burner/download/maindownloadworker.h"
#include "burner/download/statustext.h"
#include "burner/driver/cusbcmd.h"
#include "common/programfolder.h"
#include "tests/burner/simenvironment.h"
#include "tests/support/scriptedport.h"

#include <gtest/gtest.h>

using namespace qb;
using qb::test::PatternBytes;
using qb::test::ReadBytes;
using qb::test::SimEnvironment;

namespace {

// Keeps the latest status only, but gathers lines and open attempts over all downloads of a test,
// as nothing clears them. After a second download, look at the back of the list and not at the
// whole of it.
struct LastStatusSink : DownloadSink
{
    void progress(std::uint32_t, std::uint32_t) override {}
    void status(const DownloadStatus &status) override { last = status; }
    void statusLine(const std::string &text) override { lines.push_back(text); }
    void openAttempt(int attempt, int attempts) override { tries.push_back(OpenAttemptText(attempt, attempts)); }
    DownloadStatus last;
    std::vector<std::string> lines;
    std::vector<std::string> tries;
};

class ReadBack : public ::testing::Test
{
protected:
    // 2 megabits are 262144 bytes, the same size download() hands to the worker as Mbit2; the
    // limits in the tests below are counted from it.
    void SetUp() override { environment.set("RK4500_SIM_SIZE", "2M"); }

    // Each call builds a new worker but shares the driver, port and sink, so a test can change the
    // simulated faults between two calls.
    bool download(const std::filesystem::path &image)
    {
        MainDownloadWorker worker(driver, port, sink, {0, vox::FlashSize::Mbit2}, [](auto) {});
        return worker.DownloadFile(image);
    }

    SimEnvironment environment;
    vox::test::ScriptedPort port;
    C_USBCmd driver;
    LastStatusSink sink;
};

} // namespace

TEST_F(ReadBack, TheDriverReadsTheChipAndSaysWhyACallFailed)
{
    EXPECT_EQ(driver.Backends().front(), "sim");
    const int handle = driver.Open(0);
    ASSERT_GE(handle, 0);
    ASSERT_NE(driver.InitFlash(handle), 0);
    const auto data = PatternBytes(300);
    std::uint32_t count = 0;
    ASSERT_NE(driver.Program(handle, data.data(), 300, 1000, count), 0);
    std::vector<std::uint8_t> back(300);
    EXPECT_NE(driver.Read(handle, back.data(), 300, 1000, count), 0);
    EXPECT_EQ(count, 300u);
    EXPECT_EQ(back, data);
    // The last valid start for 300 bytes is 262144 - 300; one further and the read ends a byte
    // past the chip, so it is refused.
    EXPECT_EQ(driver.Read(handle, back.data(), 300, 262144 - 299, count), 0);
    EXPECT_EQ(driver.LastError(), "read past the end of the simulated chip");
    driver.Close(handle);
    EXPECT_EQ(driver.LastError(), "read past the end of the simulated chip") << "still there after the close";
    // The handle was closed above, so even a single byte at address 0 must be refused.
    EXPECT_EQ(driver.Read(handle, back.data(), 1, 0, count), 0) << "no session";

    environment.set("RK4500_SIM_FAULTS", "unplugged");
    // A failed open gives a negative number, because 0 is a handle like any other.
    EXPECT_LT(driver.Open(0), 0);
    EXPECT_EQ(driver.LastError(), "the simulated programmer is unplugged");
    driver.Close(-1);
    environment.unset("RK4500_SIM_FAULTS");
    // The inner Open runs first and its handle is closed at once; only the effect on the stored
    // reason matters here.
    driver.Close(driver.Open(0));
    EXPECT_EQ(driver.LastError(), "") << "an open that works forgets the old reason";

    // A driver of another make has neither: nothing to read, nothing to say.
    C_USBCmd partial(vox::ProgramFolder() / "testdrivers" / "partial");
    // That library exports the open call alone. The binding must still load it and report the lack
    // of a read through CanRead, so callers can ask before they try.
    EXPECT_FALSE(partial.CanRead());
    EXPECT_EQ(partial.LastError(), "");
    EXPECT_TRUE(partial.Backends().empty());
}

TEST_F(ReadBack, ADownloadIsVerifiedAndAFlippedByteFailsIt)
{
    const auto image = environment.write("image.bin", PatternBytes(40000));
    // The first pass runs without faults and shows the full order of status lines: erasing,
    // writing, verifying, OK.
    ASSERT_TRUE(download(image));
    EXPECT_EQ(sink.last.note, "Verified: 40000 bytes match");
    EXPECT_EQ(sink.lines,
              (std::vector<std::string>{StatusLineErasing, StatusLineWriting, StatusLineVerifying, StatusLineOk}));
    EXPECT_TRUE(port.messages.empty());

    // The programmer's own check misses the weak cell; reading the chip back finds it.
    environment.set("RK4500_SIM_FAULTS", "flip-byte=20000");
    EXPECT_FALSE(download(image));
    // The expected text is built from the pattern: address 20000 is 0x4E20, and the flipped cell
    // reads as the complement of the byte in the file.
    const std::uint8_t wanted = PatternBytes(40000)[20000];
    char expected[128];
    // The inner cast is needed because ~ works on int: the complement of 0x12 would otherwise
    // print as 0xFFFFFFED and not as 0xED.
    std::snprintf(expected, sizeof expected, "Verify failed at address 0x004E20: chip 0x%02X, file 0x%02X; 1 byte differs",
                  unsigned(std::uint8_t(~wanted)), unsigned(wanted));
    EXPECT_EQ(sink.last.note, expected);
    EXPECT_EQ(sink.last.tail, StatusText::Tail::Failed);
    EXPECT_EQ(sink.lines.back(), StatusLineFailed);
    // A failed verify is told through the sink's status alone; no message goes to the port.
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(ReadBack, AFailedDownloadCarriesTheDriversReason)
{
    const auto image = environment.write("image.bin", PatternBytes(40000));
    struct Case { std::string faults; std::string note; };
    // The number after a write fault counts writes from 1. The image goes out in blocks of 16384
    // bytes, so the second write starts at address 16384, and the short one stops after 8192
    // bytes.
    for (const Case &c : std::vector<Case>{
             {"erase-fails", "Reason: the simulated erase fails"},
             {"set-info-fails", "Reason: the simulated programmer refuses the flash information"},
             {"write-fails=2", "Reason: the simulated write fails"},
             {"write-short=2", "Reason: only 8192 of 16384 bytes reached the chip at address 16384"},
             {"unplugged", "Reason: the simulated programmer is unplugged"}}) {
        environment.set("RK4500_SIM_FAULTS", c.faults);
        EXPECT_FALSE(download(image)) << c.faults;
        EXPECT_EQ(sink.last.note, c.note) << c.faults;
        // The reason must be the last line of the formatted status, so everything after the final
        // line break is compared with it.
        EXPECT_EQ(FormatStatus(sink.last).substr(FormatStatus(sink.last).rfind("\r\n") + 2), c.note);
    }
    // With the faults gone, the missing file is the only thing left that can fail.
    environment.unset("RK4500_SIM_FAULTS");
    EXPECT_FALSE(download(environment.folder() / "gone.bin"));
    EXPECT_EQ(sink.last.note, "Reason: the file " + (environment.folder() / "gone.bin").string() + " cannot be read");
}

TEST_F(ReadBack, OpenRetriesAreCountedAndThenTheWritingLineComesBack)
{
    const auto image = environment.write("image.bin", PatternBytes(100));
    environment.set("RK4500_SIM_FAULTS", "open-fails=2");
    ASSERT_TRUE(download(image));
    // Two opens fail and the third works. The first try is not announced, so the count on screen
    // begins at 2.
    EXPECT_EQ(sink.tries, (std::vector<std::string>{"Opening the programmer: try 2 of 20",
                                                    "Opening the programmer: try 3 of 20"}));
    // Without retries the first line is the erasing one, as the verify test shows; after retries
    // the writing line comes first, to take the place of the attempt text.
    EXPECT_EQ(sink.lines.front(), StatusLineWriting);
}

TEST_F(ReadBack, TheChipIsCopiedIntoAFile)
{
    const auto contents = PatternBytes(262144, 3);
    // The simulated chip is backed by this file, so it has to be filled before the reader opens
    // the programmer.
    environment.write("chip.bin", contents);
    const auto output = environment.folder() / "read.bin";
    ChipReader reader(driver, sink, [](auto) {});
    ASSERT_TRUE(reader.ReadToFile(262144, output)) << reader.errorString();
    EXPECT_EQ(ReadBytes(output), contents);
    // The text names the file without its folder.
    EXPECT_EQ(ChipReader::DoneText(262144, output), "Chip read: 262144 bytes in read.bin");

    // More than the chip holds: the read fails with the driver's reason and leaves no file.
    const auto tooMuch = environment.folder() / "more.bin";
    // Twice the chip's size: the first 262144 bytes can be read, and the failure comes at the
    // first address past the end. The data already read must not remain as a file that looks
    // complete.
    EXPECT_FALSE(reader.ReadToFile(524288, tooMuch));
    EXPECT_EQ(reader.errorString(), "The chip cannot be read at address 262144: read past the end of the simulated chip");
    EXPECT_FALSE(std::filesystem::exists(tooMuch));

    C_USBCmd partial(vox::ProgramFolder() / "testdrivers" / "partial");
    ChipReader cannot(partial, sink, [](auto) {});
    // The reader has to turn down a driver without a read function with a message of its own,
    // since such a driver has no reason to give.
    EXPECT_FALSE(cannot.ReadToFile(16, tooMuch));
    EXPECT_EQ(cannot.errorString(), "The programmer driver cannot read the chip.");
}
