#include "cli/commands.h"

#include "burner/download/downloadcheck.h"
#include "burner/download/maindownloadworker.h"
#include "burner/download/statustext.h"
#include "burner/driver/cusbcmd.h"
#include "common/pathtext.h"
#include "common/plugins/hx3301functions.h"
#include "cli/addressoption.h"
#include "cli/consoleport.h"
#include "cli/downloadconsole.h"
#include "common/fileread.h"
#include "common/flashsize.h"
#include "common/savefile.h"
#include "common/programmersettings.h"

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

struct DownloadOptions
{
    std::string image;
    std::string flash = FactsOf(FlashSize::Mbit32).name; // the tool's selection at start-up
    std::string start = "0";
    bool eraseWholeChip = false;
};

int runDownload(const DownloadOptions &options)
{
    ConsolePort port;
    const qb::FlashChoice flash = FlashSizeNamed(options.flash);
    const std::optional<std::uint32_t> start = ParseAddress(options.start);
    if (!flash || !start) {
        std::cerr << "vxtool download: "
                  << (!flash ? "--flash must be " + FlashSizeNameList(" or ")
                             : std::string("--start must be a 32-bit address (decimal or 0x hex)"))
                  << '\n';
        return 2;
    }
    if (!qb::DownloadCheck::run(options.image, flash, *start, port))
        return 1;

    DownloadConsole console;
    console.statusLine(qb::StatusLineWriting);
    qb::C_USBCmd driver;
    if (!loadDriver(driver, port)) {
        port.showMessage(VOX_TEXT("QuickBurner", "Error"), VOX_TEXT("QuickBurner", "USB initialize fail!!!"), MessageIcon::Error);
        return 1;
    }
    qb::MainDownloadWorker worker(driver, port, console, {*start, flash, nullptr, options.eraseWholeChip});
    const bool downloaded = worker.DownloadFile(PathFromUtf8(options.image));
    console.downloadEnded();
    console.printFinalStatus();
    return downloaded ? 0 : 1;
}

int runFlashRead(const std::string &output)
{
    std::string error;
    const auto chipFile = qb::programmer::ProgrammerSettings::simChipFile(error);
    if (!chipFile) {
        std::cerr << "vxtool flash read: " << error << " (reading works on the simulated chip only)\n";
        return 1;
    }
    std::vector<std::uint8_t> contents;
    Text fileError;
    if (!ReadWholeFile(*chipFile, contents, fileError)) {
        std::cerr << "vxtool flash read: the simulated chip " << Utf8FromPath(*chipFile) << " cannot be read: " << fileError
                  << '\n';
        return 1;
    }
    if (!SaveFile::writeWhole(PathFromUtf8(output), contents, fileError)) {
        std::cerr << "vxtool flash read: " << fileError << '\n';
        return 1;
    }
    std::cout << contents.size() << " bytes read from " << Utf8FromPath(*chipFile) << '\n';
    return 0;
}

int runFlashErase()
{
    ConsolePort port;
    qb::C_USBCmd driver;
    if (!loadDriver(driver, port))
        return 1;
    const int handle = driver.Open(0);
    const bool erased = handle >= 0 && driver.SetFlashInfo(handle, qb::hx3301::SpiFlashCode, 0) != 0
        && driver.InitFlash(handle) != 0;
    driver.Close(handle);
    if (!erased) {
        std::cerr << "vxtool flash erase: the flash was not erased\n";
        return 1;
    }
    std::cout << "Flash erased\n";
    return 0;
}

} // namespace

void RegisterBurnerCommands(CLI::App &app, int &exitCode)
{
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

    CLI::App *flash = app.add_subcommand("flash", "The programmer's flash chip");
    flash->require_subcommand(1);
    auto output = std::make_shared<std::string>();
    CLI::App *read = flash->add_subcommand("read", "Copy the simulated chip into a file");
    read->add_option("output", *output, "the file to write")->required();
    read->callback([output, &exitCode] { exitCode = runFlashRead(*output); });
    flash->add_subcommand("erase", "Erase the whole chip")->callback([&exitCode] { exitCode = runFlashErase(); });
}

} // namespace vox::cli
