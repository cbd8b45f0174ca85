/*
 * Runs a pack and flash write from checked settings to the finished flash. WriteImages chains the
 * checks, the conversion with packing, and the flash write, each of which depends on the one
 * before. ConvertAndPack converts both lists into a temporary folder, audio first, and hands the
 * outputs in list order to PackedImageWriter. A failure is shown to the user where it is found, so
 * callers pass the result on without a message of their own; a cancelled run ends without one.
 */
#include "burner/pack/packwritecommand.h"

#include "burner/pack/converterlibraries.h"
#include "burner/pack/packconverter.h"
#include "burner/pack/packedimagewriter.h"
#include "burner/pack/packwriterview.h"
#include "common/pathtext.h"
#include "common/regularfile.h"
#include "common/temporaryfolder.h"
#include "common/userport.h"

#include <cstdio>
#include <optional>

namespace qb {

using vox::MessageIcon;

namespace {

void Warn(vox::MessageSink &messages, const vox::Text &text)
{
    messages.showMessage(VOX_TEXT("QuickBurner", "Warning"), text, MessageIcon::Warning);
}

void Fail(vox::MessageSink &messages, const vox::Text &text)
{
    messages.showMessage(VOX_TEXT("QuickBurner", "Error"), text, MessageIcon::Error);
}

// Turns the busy cursor on for the life of the object.
class BusyWhile
{
public:
    explicit BusyWhile(PackProgress &progress) : m_progress(progress) { m_progress.setBusy(true); }
    ~BusyWhile() { m_progress.setBusy(false); }
    // Not copyable, because the copy's destructor would switch the busy cursor off while the first
    // object still needs it.
    BusyWhile(const BusyWhile &) = delete;
    BusyWhile &operator=(const BusyWhile &) = delete;

private:
    PackProgress &m_progress;
};

// Pads to at least six digits: 0x1000 becomes "0x001000".
std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", value);
    return text;
}

// Why `packedSize` bytes do not fit in `flash` from `start`, or nothing when they do. Checked
// before the programmer is opened: its erase would clear the module for an image it cannot hold.
std::optional<vox::Text> FitRefusal(std::uintmax_t packedSize, std::optional<vox::FlashSize> flash, std::uint32_t start)
{
    if (!flash)
        return VOX_TEXT("QuickBurner", "Choose a flash size first.");
    const vox::FlashSizeFacts &facts = vox::FactsOf(*flash);
    // The comparison keeps the unsigned subtraction from wrapping when the start lies at or past
    // the end of the flash. With a capacity of 0x400000 and a start of 0x3FF000 there is room for
    // 4096 bytes, so an image of 4096 fits and one of 4097 is refused.
    const std::uint64_t room = start < facts.capacityBytes ? facts.capacityBytes - start : 0;
    if (packedSize <= room)
        return std::nullopt;
    return VOX_TEXT("QuickBurner", "The packed image (%1 bytes) does not fit in the %2 flash: from the audio start "
                                   "address %3 there is room for %4 bytes. Nothing was written.")
        .arg(packedSize)
        .arg(facts.name)
        .arg(Hex(start))
        .arg(room);
}

// One filled list is enough: audio alone or pictures alone can be packed.
bool CheckLists(const PackSettings &settings, vox::MessageSink &messages)
{
    if (settings.audioFiles.empty() && settings.imageFiles.empty()) {
        Fail(messages, VOX_TEXT("QuickBurner", "No audio or image file in the list windows."));
        return false;
    }
    return true;
}

} // namespace

// m_progress keeps the view's address, so the view must outlive the command while it is used for
// progress.
PackWriteCommand::PackWriteCommand(ConverterLibraries &converters, vox::MessageSink &messages, PackWriterView &view,
                                   std::filesystem::path temporaryFolder)
    : m_converters(converters), m_messages(messages), m_view(view), m_progress(&view),
      m_temporaryFolder(std::move(temporaryFolder))
{
}

// The %1 stays open for the caller to fill with the reason.
vox::Text PackWriteCommand::PackFailure()
{
    return VOX_TEXT("QuickBurner", "Pack image file fail.\n%1");
}

// The name is fixed, so each run with the same folder uses the same file.
std::filesystem::path PackWriteCommand::PackedFilePath(const std::filesystem::path &temporaryFolder)
{
    return temporaryFolder / "PackedImageFile.bin";
}

bool PackWriteCommand::CheckParameters(const PackSettings &settings, vox::MessageSink &messages)
{
    if (const auto refusal = packfields::ParameterRefusal(settings)) {
        Warn(messages, *refusal);
        return false;
    }
    return true;
}

// The && order matters: a refused check or a failed conversion stops the chain before the flash is
// touched.
bool PackWriteCommand::WriteImages(const PackSettings &settings, const std::filesystem::path &packedFile)
{
    return CheckWrite(settings) && ConvertForWrite(settings, packedFile) && WritePacked(settings, packedFile);
}

bool PackWriteCommand::CheckWrite(const PackSettings &settings)
{
    // ConvertAndPack repeats these two checks. Making them here as well puts their messages ahead
    // of the one about the memory type.
    if (!CheckParameters(settings, m_messages) || !CheckLists(settings, m_messages))
        return false;
    // Without a memory type the programmer would refuse the write after all the converting.
    if (settings.memoryType < PackSettings::Spi || settings.memoryType > PackSettings::Nand) {
        Warn(m_messages, VOX_TEXT("QuickBurner", "Choose a memory type first."));
        return false;
    }
    return true;
}

bool PackWriteCommand::ConvertForWrite(const PackSettings &settings, const std::filesystem::path &packedFile)
{
    const Outcome outcome = ConvertAndPack(settings, packedFile);
    // Just this outcome needs the clean-up: the others that fail return before the writer is given
    // packedFile, so this run has left nothing there.
    if (outcome == Outcome::PackFailed)
        vox::RemoveFailedOutput(packedFile);
    return outcome == Outcome::Packed;
}

bool PackWriteCommand::WritePacked(const PackSettings &settings, const std::filesystem::path &packedFile)
{
    m_view.statusLine("Packag image success.");
    std::error_code sizeError;
    // Measured on the finished file, so the fit check covers table, fill and counts as well as the
    // converted data. If the size cannot be read, that becomes the refusal and nothing is flashed.
    const std::uintmax_t packedSize = std::filesystem::file_size(packedFile, sizeError);
    const std::optional<vox::Text> refusal = sizeError
        ? PackFailure().arg(sizeError.message())
        : FitRefusal(packedSize, m_view.flashSize(), settings.audioStartAddress);
    if (refusal) {
        Fail(m_messages, *refusal);
        return false;
    }
    m_view.statusLine("Writing image files to flash...");
    std::string note;
    if (!m_view.writeToFlash(settings.memoryType, packedFile, settings.audioStartAddress, note))
        return false; // the flash writer has told the user why; the status line stays
    // Success is never said without what the read-back found.
    if (!note.empty())
        m_view.statusLine(note);
    m_view.statusLine("Writing image files to flash success.");
    return true;
}

PackWriteCommand::Outcome PackWriteCommand::ConvertAndPack(const PackSettings &settings,
                                                           const std::filesystem::path &packedFile)
{
    // Cleared at the start so that the text of an earlier run's failure does not linger.
    m_error.clear();
    if (!CheckParameters(settings, m_messages) || !CheckLists(settings, m_messages))
        return Outcome::Refused;

    // Declared outside the inner block because the writer still reads the converted files in this
    // folder after that block has ended.
    vox::TemporaryFolder folder;
    std::vector<std::filesystem::path> audioOutputs;
    std::vector<std::filesystem::path> imageOutputs;
    {
        // Covers making the folder and converting; the destructor ends the busy state on the early
        // returns too, and before packing starts.
        BusyWhile busy(*m_progress);
        vox::Text reason;
        if (!folder.create(m_temporaryFolder, "quickburner-pack-", reason)) {
            m_error = reason.english();
            Fail(m_messages, VOX_TEXT("QuickBurner", "Cannot make a folder for the converted files. %1").arg(reason));
            return Outcome::ConversionFailed;
        }
        // The counters run across both lists: two clips and three pictures are reported as 1 of 5
        // up to 5 of 5.
        m_filesDone = 0;
        m_filesTotal = settings.audioFiles.size() + settings.imageFiles.size();
        // With audio first, a clip that cannot be converted ends the run before any picture is
        // worked on.
        for (const bool audio : {true, false}) {
            const Outcome converted = convertList(audio ? settings.audioFiles : settings.imageFiles, folder.path(),
                                                  audio, settings, audio ? audioOutputs : imageOutputs);
            // Packed from convertList means that list is done; any other outcome ends the run as
            // it is.
            if (converted != Outcome::Packed)
                return converted;
        }
    }

    m_progress->statusLine("Packaging image files...");
    // A rate of 0 was refused above unless there are no clips to time.
    const packedimage::ClipTiming timing =
        packedimage::PlaybackTiming(std::uint32_t(settings.systemClock), std::uint32_t(settings.sampleRate))
            .value_or(packedimage::ClipTiming{});
    // The layout is filled by position, so the values must follow the order of Layout's members.
    // The two start addresses have the same type, and swapping them would still compile.
    PackedImageWriter writer(
        {settings.audioStartAddress, settings.imageStartAddress, timing, packedimage::FormatCode(settings.speechFormat)});
    if (!writer.Write(audioOutputs, imageOutputs, packedFile)) {
        m_error = writer.errorString();
        // The index counts the outputs, which match settings.audioFiles one for one, as every
        // source was converted in order. The message can therefore name the user's own file rather
        // than the numbered output.
        if (const std::optional<std::size_t> clip = writer.clipBeyondAudioRange())
            Fail(m_messages, PackFailure().arg(VOX_TEXT("QuickBurner", "%1 would start beyond the module's audio range "
                                                                      "(flash address 0x400000 and above).")
                                                  .arg(vox::Utf8FromPath(vox::PathFromUtf8(settings.audioFiles[*clip]).filename()))));
        else // the overlap, or the file that could not be read or written
            Fail(m_messages, PackFailure().arg(m_error));
        return Outcome::PackFailed;
    }
    return Outcome::Packed;
}

// Packed here means every file of the list converted.
PackWriteCommand::Outcome PackWriteCommand::convertList(const std::vector<std::string> &sources,
                                                        const std::filesystem::path &folder, bool audio,
                                                        const PackSettings &settings,
                                                        std::vector<std::filesystem::path> &outputs)
{
    PackConverter converter(m_converters.audioConverter(), m_converters.imageConverter(), settings.speechFormat);
    for (const std::string &source : sources) {
        // Looked at between files, so a conversion under way finishes first. A null m_cancel means
        // the run cannot be cancelled.
        if (m_cancel && *m_cancel)
            return Outcome::Cancelled;
        const std::string name = vox::Utf8FromPath(vox::PathFromUtf8(source).filename());
        m_progress->statusLine("Converting " + name + "...");
        // Numbered, so a file listed twice, or two files of one name, get outputs of their own.
        const std::string base = vox::Utf8FromPath(folder / vox::PathFromUtf8(std::to_string(outputs.size() + 1) + (audio ? "-a-" : "-i-") + name));
        // The source's extension stays in the name: the third clip, beep.wav, becomes
        // 3-a-beep.wav.rbf. Numbers start at 1 in each list, and "-a-" or "-i-" keeps the lists
        // apart in the shared folder.
        const std::string output = base + ".rbf";
        // Audio also gets an intermediate file, which shares the numbered base name and so is
        // separate for each source. Pictures go straight to the output at the fixed picture size,
        // with the chosen background colour.
        const bool converted = audio
            ? converter.ConvertAudioFile(source, base + PackConverter::IntermediateExtension(settings.speechFormat),
                                         output, settings.sampleRate)
            : converter.ConvertImageFile(source, output, packedimage::PictureWidth, packedimage::PictureHeight,
                                         settings.background);
        if (!converted) {
            m_error = converter.errorString();
            // The file and the converter's reason under the message.
            Fail(m_messages, (audio ? VOX_TEXT("QuickBurner", "Convert audio file fail.\n%1")
                                    : VOX_TEXT("QuickBurner", "Convert image file fail.\n%1"))
                                 .arg(m_error));
            return Outcome::ConversionFailed;
        }
        // Added after a success only. The next file's number comes from this list's length, and
        // the writer packs in this order.
        outputs.push_back(vox::PathFromUtf8(output));
        m_progress->filesConverted(++m_filesDone, m_filesTotal);
    }
    return Outcome::Packed;
}

} // namespace qb
