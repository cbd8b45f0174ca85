/*
 * Runs the check made before a download over paths, flash choices and start addresses, then
 * compares the capacities and status texts the window shows. A refusal returns false and puts one
 * message on the port; an accepted file leaves the port empty. The files are real ones in the
 * environment's folder, because the check looks at their kind and size.
 */
#include "burner/download/downloadcheck.h"
#include "burner/download/flashchoice.h"
#include "burner/download/statustext.h"
#include "tests/burner/simenvironment.h"
#include "tests/support/scriptedport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using qb::DownloadCheck;
using vox::FlashSizeNamed;

TEST(DownloadCheck, RefusesWithTheWindowsTexts)
{
    qb::test::SimEnvironment environment;
    const std::string exact = environment.write("exact.bin", std::vector<std::uint8_t>(262144)).string();
    const std::string over = environment.write("over.bin", std::vector<std::uint8_t>(262145)).string();
    const std::string empty = environment.write("empty.bin", {}).string();
    // Longer than any 32-bit download: too big, not "not found" (sparse, so it takes no space).
    const std::string huge = environment.write("huge.bin", {}).string();
    // Cut to 32 bits, this size would be 1 and would seem to fit. The cast comes before the shift
    // so that the shift itself is done in 64 bits.
    std::filesystem::resize_file(huge, (std::uintmax_t(1) << 32) + 1);
    // Sizes are named in megabits: 2M is 2097152 bits, or 262144 bytes, the size of exact.bin.
    const auto twoMegabit = FlashSizeNamed("2M");
    const auto fifo = environment.folder() / "pipe.bin";
    // Opening a FIFO for reading normally blocks until a writer appears, so it has to be
    // recognised by its kind first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // An empty message marks an accepted file. 4M holds 524288 bytes, so 262144 bytes fit from
    // 262144 but not from 262145. From 0xFFFFFFFF a 32-bit sum would wrap round to 262143 and seem
    // to fit.
    struct Case { std::string path; qb::FlashChoice flash; std::uint32_t start; std::string message; };
    const std::vector<Case> cases = {
        {"", twoMegabit, 0, "Pls choose a bin file!"},
        {(environment.folder() / "missing.bin").string(), twoMegabit, 0, "Bin file not found!"},
        {environment.folder().string(), twoMegabit, 0, "Bin file is a folder, not a file!"},
        {"/dev/null", twoMegabit, 0, "Bin file is a device, not a file!"},
        {fifo.string(), twoMegabit, 0, "Bin file is a FIFO (named pipe), not a file!"},
        {exact, twoMegabit, 0, ""}, // a file that fills the flash exactly is accepted
        {over, twoMegabit, 0, "Bin file too big to fit in SPI flash!"},
        {over, FlashSizeNamed("4M"), 0, ""},
        {exact, FlashSizeNamed("4M"), 262144, ""},
        {exact, FlashSizeNamed("4M"), 262145, "Bin file does not fit in SPI flash from the start address!"},
        {exact, FlashSizeNamed("4M"), 0xFFFFFFFF, "Bin file does not fit in SPI flash from the start address!"},
        {exact, std::nullopt, 0, "Bin file too big to fit in SPI flash!"}, // no selection, no capacity
        {empty, FlashSizeNamed("64M"), 0, "Bin file is empty!"}, // nothing to erase the chip for
        {huge, FlashSizeNamed("64M"), 0, "Bin file too big to fit in SPI flash!"},
    };
    for (const Case &c : cases) {
        // A new port for each case keeps the count of messages free of earlier ones.
        vox::test::ScriptedPort port;
        EXPECT_EQ(DownloadCheck::run(c.path, c.flash, c.start, port), c.message.empty()) << c.path << " " << c.start;
        if (c.message.empty()) {
            EXPECT_TRUE(port.messages.empty());
            continue;
        }
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0].caption, "QBW Writer V1.0 (SPI Download Only)");
        EXPECT_EQ(port.messages[0].text, c.message);
    }
}

TEST(DownloadCheck, FlashSizesAndStatusTexts)
{
    EXPECT_EQ(qb::CapacityBits(FlashSizeNamed("2M")), 2097152u);
    EXPECT_EQ(qb::CapacityBits(FlashSizeNamed("32M")), 33554432u);
    EXPECT_EQ(qb::CapacityBits(FlashSizeNamed("64M")), 67108864u);
    // A name that is not offered counts as no capacity, so no file can fit it.
    EXPECT_EQ(qb::CapacityBits(FlashSizeNamed("128M")), 0u);

    using qb::StatusText;
    // The comparison is exact down to the spacing: Ready has four spaces before "Flash Size",
    // Disconnected has one. The flash size is in bits, the data size in bytes.
    EXPECT_EQ(StatusText::build(StatusText::Head::Ready, 2097152, 40000, StatusText::Tail::Ready),
              "Chip : HX3301 HID\r\nUSB Status : Connected\r\nFlash Type : SPI,    Flash Size : 2097152"
              "\r\nInternal Data Size : 40000 (bytes)\r\nOperation Status : Ready");
    EXPECT_EQ(StatusText::build(StatusText::Head::Disconnected, 0, 0, StatusText::Tail::Disconnected),
              "Chip : HX3301 HID\r\nUSB Status : Disconnected\r\nFlash Type : SPI, Flash Size : 0"
              "\r\nInternal Data Size : 0 (bytes)\r\nOperation Status : Disconnected");
}
