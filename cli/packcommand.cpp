// vxtool pack: QuickBurner's pack writer on the command line. Converts sound files and pictures,
// packs them into one packed image and, with --write, writes it into the flash.
#include "cli/commands.h"
#include "cli/existingfile.h"

#include "burner/download/dialogdownloadworker.h"
#include "burner/driver/cusbcmd.h"
#include "burner/pack/converterlibraries.h"
#include "burner/pack/packfolder.h"
#include "burner/pack/packwritecommand.h"
#include "burner/pack/packwriterview.h"
#include "cli/addressoption.h"
#include "cli/consoleport.h"
#include "cli/downloadconsole.h"
#include "common/flashsize.h"
#include "common/pathtext.h"
#include "common/programfolder.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <iostream>
#include <memory>
#include <charconv>

namespace vox::cli {

namespace {

// The initial values apply when an option is not given. The two addresses and the colour stay text
// here because SettingsFrom parses them after CLI11 is done, with its own messages.
struct PackOptions
{
    std::vector<std::string> audio;
    std::vector<std::string> images;
    // Empty means the file goes to the user's own pack folder, chosen in RunPack.
    std::string output;
    std::string format = "APM";
    int rate = 8000;
    // 64 bits wide while CLI11 reads it; the range check on --clock caps it at 99999999, which
    // fits the 32-bit value SettingsFrom narrows it to.
    std::int64_t clock = 6144000;
    std::string audioStart = "0";
    std::string imageStart = "0";
    std::string background = "255,255,255";
    bool write = false;
    bool eraseWholeChip = false;
    int memory = qb::PackSettings::Spi;
    std::string flash = FactsOf(FlashSize::Mbit32).name; // QuickBurner's selection at start-up
};

// The status line on standard output; the flash write through the progress dialog's worker.
class ConsolePackView : public qb::PackWriterView
{
public:
    ConsolePackView(ConsolePort &port, std::optional<FlashSize> flash, bool eraseWholeChip)
        : m_port(port), m_flash(flash), m_eraseWholeChip(eraseWholeChip)
    {
    }

    void statusLine(const std::string &text) override { std::cout << text << '\n'; }
    std::optional<FlashSize> flashSize() const override { return m_flash; }

    // When the driver does not load, the reason goes to the port and note is left as it was. After
    // that point the result is what DownloadFile returned, and note is taken from the worker on
    // success and failure alike.
    bool writeToFlash(int memoryType, const std::filesystem::path &packedFile, std::uint32_t startAddress,
                      std::string &note) override
    {
        qb::C_USBCmd driver;
        Text error;
        if (!driver.LoadDriver(&error)) {
            m_port.showMessage(qb::C_USBCmd::kLoadFailureCaption, error, MessageIcon::None);
            return false;
        }
        DownloadConsole console;
        // The worker is handed the driver, the console and this flag, so they are declared before
        // it and outlive it. The flag stays false: nothing in this command asks the worker to
        // stop.
        const std::atomic<bool> cancel{false};
        qb::DialogDownloadWorker worker(driver, m_port, console, cancel, memoryType, startAddress);
        worker.setEraseWholeChip(m_eraseWholeChip);
        const bool written = worker.DownloadFile(packedFile);
        // Drops the notice that eraseStarted may have set, whether or not the write succeeded, so
        // that a later stop signal does not report an interrupted flash change.
        console.downloadEnded();
        note = worker.note();
        return written;
    }

private:
    // Borrowed from RunPack, where the port is declared before the view and so outlives it.
    ConsolePort &m_port;
    std::optional<FlashSize> m_flash;
    bool m_eraseWholeChip;
};

// "R,G,B", each 0 to 255.
std::optional<qb::Rgb> ParseColor(const std::string &text)
{
    // The pointer moves through the text part by part. For "255,0,16" the parts end at index 3, 5
    // and 8, and 8 is the end of the text, so the colour is accepted. "1,2" runs out before the
    // third part and "1,2,3,4" has text left over, so both are refused.
    qb::Rgb color{};
    const char *at = text.data();
    const char *const last = text.data() + text.size();
    for (std::size_t part = 0; part < color.size(); ++part) {
        // The end test comes first, so nothing is read past the text; a matching comma is stepped
        // over in the same expression.
        if (part > 0 && (at == last || *at++ != ','))
            return std::nullopt;
        unsigned value = 256;
        // from_chars skips no blanks and takes no minus sign for an unsigned value, so " 1" and
        // "-1" fail here, while 256 is read and then refused by the range test.
        const auto [end, error] = std::from_chars(at, last, value);
        if (error != std::errc() || value > 255)
            return std::nullopt;
        color[part] = std::uint8_t(value);
        at = end;
    }
    return at == last ? std::optional(color) : std::nullopt;
}

// The settings record the pane would hand to Write, from the arguments.
std::optional<qb::PackSettings> SettingsFrom(const PackOptions &options)
{
    const std::optional<std::uint32_t> audioStart = ParseAddress(options.audioStart);
    const std::optional<std::uint32_t> imageStart = ParseAddress(options.imageStart);
    const std::optional<qb::Rgb> background = ParseColor(options.background);
    // All three values are parsed before this test, but only one message is printed, and a bad
    // colour takes precedence over a bad address.
    if (!audioStart || !imageStart || !background) {
        std::cerr << "vxtool pack: "
                  << (!background ? "--background must be three numbers 0 to 255: R,G,B"
                                  : "--audio-start and --image-start must be 32-bit addresses (decimal or 0x hex)")
                  << '\n';
        return std::nullopt;
    }
    qb::PackSettings settings;
    settings.speechFormat = options.format;
    settings.sampleRate = options.rate;
    settings.systemClock = std::int32_t(options.clock);
    settings.background = *background;
    settings.audioStartAddress = *audioStart;
    settings.imageStartAddress = *imageStart;
    settings.memoryType = options.memory;
    settings.audioFiles = options.audio;
    settings.imageFiles = options.images;
    return settings;
}

// Returns 2 for an unusable argument, the code main gives for usage errors, 1 for a failure and 0
// when done. The arguments are checked first, before the converter libraries are loaded or an
// output folder is looked for.
int RunPack(const PackOptions &options)
{
    const std::optional<qb::PackSettings> settings = SettingsFrom(options);
    if (!settings)
        return 2;
    ConsolePort port;
    qb::ConverterLibraries converters(ProgramFolder());
    if (!converters.Load(port))
        return 1;
    ConsolePackView view(port, FlashSizeNamed(options.flash), options.eraseWholeChip);
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    qb::PackWriteCommand command(converters, port, view, temporary);
    std::filesystem::path packed = PathFromUtf8(options.output);
    if (packed.empty()) {
        // QuickBurner's place for it: a folder of the user's own, never the shared temporary one.
        Text error;
        const std::optional<std::filesystem::path> folder = qb::UserPackFolder(error);
        if (!folder) {
            std::cerr << error << '\n';
            return 1;
        }
        packed = qb::PackWriteCommand::PackedFilePath(*folder);
    }

    bool done = false;
    // WriteImages reports plain success, while ConvertAndPack returns an Outcome of which only
    // Packed counts as done.
    if (options.write) {
        done = command.WriteImages(*settings, packed);
    } else {
        done = command.ConvertAndPack(*settings, packed) == qb::PackWriteCommand::Outcome::Packed;
        if (done) {
            std::error_code ignored;
            std::cout << "Wrote " << Utf8FromPath(packed) << " (" << std::filesystem::file_size(packed, ignored)
                      << " bytes)\n";
        }
    }
    // The command may fail without leaving a text; then nothing is printed here and the exit code
    // alone tells.
    if (!done && !command.errorString().empty())
        std::cerr << command.errorString() << '\n';
    return done ? 0 : 1;
}

} // namespace

void RegisterPackCommand(CLI::App &app, int &exitCode)
{
    // Shared with the callback, since CLI11 fills in the fields during the parse, after this
    // function has returned.
    auto options = std::make_shared<PackOptions>();
    CLI::App *pack = app.add_subcommand("pack", "Convert sound files and pictures into one packed image "
                                                "(QuickBurner's pack writer); --write also writes it into the flash");
    pack->add_option("--audio", options->audio, "MP3 or WAV files, in the order they are packed")
        ->check(ExistingFile());
    pack->add_option("--image", options->images, "JPEG, BMP, PNG or GIF pictures, in the order they are packed")
        ->check(ExistingFile());
    pack->add_option("-o,--output", options->output,
                     "the packed image (default: PackedImageFile.bin in your own folder, $XDG_RUNTIME_DIR/quickburner or ~/.cache/quickburner)");
    // As a transform, IsMember rewrites the value to its listed spelling: "apm" reaches
    // SettingsFrom as "APM".
    pack->add_option("--format", options->format, "speech format: APM or MDM")
        ->transform(CLI::IsMember({"APM", "MDM"}, CLI::ignore_case))
        ->capture_default_str();
    pack->add_option("--rate", options->rate, "target sample rate in Hz")->check(CLI::Range(1, 99999))->capture_default_str();
    pack->add_option("--clock", options->clock, "the module's system clock in Hz")
        ->check(CLI::Range(std::int64_t(0), std::int64_t(99999999)))
        ->capture_default_str();
    pack->add_option("--audio-start", options->audioStart, "flash address of the packed image (even)")
        ->capture_default_str();
    pack->add_option("--image-start", options->imageStart, "flash address of the picture count (even)")
        ->capture_default_str();
    pack->add_option("--background", options->background, "R,G,B behind the pictures")->capture_default_str();
    pack->add_flag("--write", options->write, "write the packed image into the flash from --audio-start");
    pack->add_flag("--erase-chip", options->eraseWholeChip,
                   "with --write: erase the whole chip first, not only the blocks the packed image covers");
    pack->add_option("--flash", options->flash, "the flash size --write writes into")
        ->check(CLI::IsMember(kQuickBurnerFlashSelector.names()))
        ->capture_default_str();
    // Turns the name into the number PackSettings uses, ignoring case, so the field can be an int;
    // when the option is not given it stays Spi.
    pack->add_option("--memory", options->memory, "memory type: spi, hx3f or nand")
        ->transform(CLI::CheckedTransformer(std::map<std::string, int>{{"spi", qb::PackSettings::Spi},
                                                                       {"hx3f", qb::PackSettings::Hx3f},
                                                                       {"nand", qb::PackSettings::Nand}},
                                            CLI::ignore_case));
    pack->callback([options, &exitCode] { exitCode = RunPack(*options); });
}

} // namespace vox::cli
