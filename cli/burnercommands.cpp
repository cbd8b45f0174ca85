/*
 * Runs the download command and the flash read, erase, verify and blank-check commands on a
 * programmer. Sizes and addresses are parsed first, then the driver library is loaded, and only
 * then does a worker, reader or session use the driver. The flash commands print results on
 * standard output and failures on standard error. Option values live in shared pointers that the
 * callbacks hold, and the chosen callback stores the exit code.
 */
#include "cli/commands.h"

#include "burner/download/chipreader.h"
#include "burner/download/downloadcheck.h"
#include "burner/download/maindownloadworker.h"
#include "burner/download/programmersession.h"
#include "burner/download/statustext.h"
#include "burner/driver/cusbcmd.h"
#include "common/pathtext.h"
#include "common/plugins/hx3301functions.h"
#include "cli/addressoption.h"
#include "cli/consoleport.h"
#include "cli/downloadconsole.h"
#include "cli/signalcleanup.h"
#include "common/flashsize.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace vox::cli {

namespace {

// Loads the driver library, telling the user when it cannot.
bool loadDriver(qb::C_USBCmd &driver, MessageSink &messages)
{
    Text error;
    if (driver.LoadDriver(&error))
        return true;
    messages.showMessage(qb::C_USBCmd::kLoadFailureCaption, error, MessageIcon::None);
    return false;
}

// Flash size and start address stay as typed until runDownload parses them. The initial values
// also serve as the defaults that the help text shows.
struct DownloadOptions
{
    std::string image;
    std::string flash = FactsOf(FlashSize::Mbit32).name; // the tool's selection at start-up
    std::string start = "0";
    bool eraseWholeChip = false;
};

// Returns 2 for a flash size or address that does not parse, 1 when the check, the driver or the
// download fails, and 0 after a complete download.
int runDownload(const DownloadOptions &options)
{
    ConsolePort port;
    const qb::FlashChoice flash = FlashSizeNamed(options.flash);
    const std::optional<std::uint32_t> start = ParseAddress(options.start);
    if (!flash || !start) {
        // With both options wrong, only the flash size is reported.
        std::cerr << "vxtool download: "
                  << (!flash ? "--flash must be " + FlashSizeNameList(" or ")
                             : std::string("--start must be a 32-bit address (decimal or 0x hex)"))
                  << '\n';
        return 2;
    }
    // Comes before the driver is loaded, so a refused image never touches the programmer.
    if (!qb::DownloadCheck::run(options.image, flash, *start, port))
        return 1;

    DownloadConsole console;
    console.statusLine(qb::StatusLineWriting);
    qb::C_USBCmd driver;
    // loadDriver has already shown the specific reason through the port; the message here follows
    // it as a general one.
    if (!loadDriver(driver, port)) {
        port.showMessage(VOX_TEXT("QuickBurner", "Error"), VOX_TEXT("QuickBurner", "USB initialize fail!!!"), MessageIcon::Error);
        return 1;
    }
    // Declared after the driver, port and console it is given, so it is destroyed before them.
    qb::MainDownloadWorker worker(driver, port, console, {*start, flash, nullptr, options.eraseWholeChip});
    const bool downloaded = worker.DownloadFile(PathFromUtf8(options.image));
    console.downloadEnded();
    console.printFinalStatus();
    return downloaded ? 0 : 1;
}

// Where a flash command reports: the try counter and the progress bar on standard error.
struct FlashConsole
{
    DownloadConsole console;
    ConsolePort port;
    qb::C_USBCmd driver;

    bool load() { return loadDriver(driver, port); }
};

// Prints the error under the command's name and returns 1, so that callers can report and leave in
// one statement.
int flashFailure(const char *command, const std::string &error)
{
    std::cerr << "vxtool flash " << command << ": " << error << '\n';
    return 1;
}

// An empty sizeName means the whole chip, which ReadToFile is told by a size of 0; a named size
// limits the copy to that capacity.
int runFlashRead(const std::string &output, const std::string &sizeName)
{
    std::optional<FlashSize> size;
    // The name is looked up only when one was given, so a missing --size is not taken for a wrong
    // one.
    if (!sizeName.empty() && !(size = FlashSizeNamed(sizeName)))
        return flashFailure("read", "--size must be " + FlashSizeNameList(" or "));
    FlashConsole flash;
    if (!flash.load())
        return 1;
    qb::ChipReader reader(flash.driver, flash.console);
    std::uint32_t read = 0;
    const bool done = reader.ReadToFile(size ? FactsOf(*size).capacityBytes : 0, PathFromUtf8(output), &read);
    // Called before the result is tested, so that the progress display is ended on success and on
    // failure alike.
    flash.console.endProgress();
    if (!done)
        return flashFailure("read", reader.errorString());
    std::cout << qb::ChipReader::DoneText(read, PathFromUtf8(output)) << '\n';
    return 0;
}

int runFlashErase()
{
    FlashConsole flash;
    if (!flash.load())
        return 1;
    qb::ProgrammerSession session(flash.driver, flash.console);
    if (!session.open())
        return flashFailure("erase", session.errorString());
    // Needs its name: an unnamed temporary would be destroyed at the end of this line, before the
    // erase begins.
    const FlashChangeNotice erasing; // a stop from here on leaves the chip partly erased
    // InitFlash reports failure as 0.
    if (flash.driver.InitFlash(session.handle()) == 0)
        return flashFailure("erase", session.withReason("The flash was not erased"));
    // The size is added only when the session has chip data; otherwise the line is just "Flash
    // erased".
    std::cout << "Flash erased" << (session.chip() ? ": " + std::to_string(session.chip()->size) + " bytes" : "") << '\n';
    return 0;
}

// Exit code 1 covers both a comparison that could not be made and a chip that differs. The first
// is reported on standard error, the second as a result on standard output.
int runFlashVerify(const std::string &file, const std::string &startText)
{
    const std::optional<std::uint32_t> start = ParseAddress(startText);
    if (!start)
        return flashFailure("verify", "--start must be a 32-bit address (decimal or 0x hex)");
    FlashConsole flash;
    if (!flash.load())
        return 1;
    qb::ChipReader reader(flash.driver, flash.console);
    qb::ChipVerifier::Result result;
    const bool compared = reader.Verify(PathFromUtf8(file), *start, result);
    flash.console.endProgress();
    if (!compared)
        return flashFailure("verify", reader.errorString());
    std::cout << result.text() << '\n';
    return result.outcome == qb::ChipVerifier::Result::Outcome::Match ? 0 : 1;
}

int runFlashBlankCheck()
{
    FlashConsole flash;
    if (!flash.load())
        return 1;
    qb::ChipReader reader(flash.driver, flash.console);
    qb::ChipReader::Blank blank;
    const bool read = reader.CheckBlank(blank);
    flash.console.endProgress();
    if (!read)
        return flashFailure("blank-check", reader.errorString());
    std::cout << blank.text() << '\n';
    // A chip that was read but is not blank exits with 1, the same code as a failed read.
    return blank.programmed == 0 ? 0 : 1;
}

} // namespace

void RegisterBurnerCommands(CLI::App &app, int &exitCode)
{
    // CLI11 fills these fields during parsing, after this function has returned; the callback's
    // copy of the pointer keeps them alive until then.
    auto options = std::make_shared<DownloadOptions>();
    CLI::App *download = app.add_subcommand("download", "Erase the flash and write an image into it");
    download->add_option("image", options->image, "the .bin or .rom file to write")->required();
    download->add_option("--flash", options->flash, "the flash size: " + FlashSizeNameList(" or "))
        ->capture_default_str();
    download->add_option("--start", options->start, "the flash address of the first byte, decimal or 0x hex")
        ->capture_default_str();
    download->add_flag("--erase-chip", options->eraseWholeChip,
                       "erase the whole chip first, not only the blocks the image covers");
    download->callback([options, &exitCode] { exitCode = runDownload(*options); });

    CLI::App *flash = app.add_subcommand("flash", "The chip on the chosen programmer, in one programmer session");
    // Makes "flash" without a subcommand an error of the command line.
    flash->require_subcommand(1);
    auto output = std::make_shared<std::string>();
    auto size = std::make_shared<std::string>();
    CLI::App *read = flash->add_subcommand("read", "Copy the chip into a file");
    read->add_option("output", *output, "the file to write")->required();
    read->add_option("--size", *size, "read only this much: " + FlashSizeNameList(" or ") + " (default: the whole chip)");
    read->callback([output, size, &exitCode] { exitCode = runFlashRead(*output, *size); });
    flash->add_subcommand("erase", "Erase the whole chip")->callback([&exitCode] { exitCode = runFlashErase(); });
    auto compared = std::make_shared<std::string>();
    // Kept as text so that ParseAddress decides what a valid address is, as it does for download.
    auto start = std::make_shared<std::string>("0");
    CLI::App *verify = flash->add_subcommand("verify", "Compare the chip with a file (exit 0 when they match)");
    verify->add_option("file", *compared, "the image the chip should hold")->required();
    verify->add_option("--start", *start, "the flash address of the file's first byte, decimal or 0x hex")
        ->capture_default_str();
    verify->callback([compared, start, &exitCode] { exitCode = runFlashVerify(*compared, *start); });
    flash->add_subcommand("blank-check", "Check that the whole chip is erased (exit 0 when it is)")
        ->callback([&exitCode] { exitCode = runFlashBlankCheck(); });
}

} // namespace vox::cli
