#include "editor/image/compilecommand.h"

#include "common/fileread.h"
#include "common/flashsize.h"
#include "common/inputfile.h"
#include "common/pathtext.h"
#include "common/savefile.h"
#include "common/temporaryfiles.h"
#include "common/temporaryfolder.h"
#include "common/tonecodeclibrary.h"
#include "editor/audio/encodesound.h"
#include "editor/image/equationcoder.h"
#include "editor/image/imagefile.h"
#include "editor/image/imageheader.h"
#include "editor/image/imagelayout.h"
#include "editor/image/sounddirectory.h"
#include "editor/project/programtexts.h"
#include "editor/project/soundfolder.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace vox {
namespace {

constexpr std::uintmax_t kSilenceFileLimit = std::uintmax_t(16) << 20;

// An address in upper-case hexadecimal digits, as the messages write it after "0x".
std::string Hex(std::uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
    return text;
}

// `text` ending as a sentence does, so that another sentence can follow it.
Text Sentence(const Text &text)
{
    const std::string english = text.english();
    if (!english.empty() && (english.back() == '.' || english.back() == '!' || english.back() == '?'))
        return text;
    //: A sentence that needs its full stop
    return VOX_TEXT("CoreTexts", "%1.").arg(text);
}

// The message naming the smallest flash that holds an image of `length` bytes.
Text SizeMessage(std::uint64_t length, Text &caption)
{
    caption = kProgramTitle;
    const std::optional<FlashSize> fits = SmallestFlashFor(length);
    if (!fits) {
        caption = kProgramName;
        return VOX_TEXT("CoreTexts", "Bin File don't dit in flash");
    }
    //: %1 is a flash size such as 16M
    return VOX_TEXT("CoreTexts", "Bin File don't fit in flash! Pls select %1 flash").arg(FactsOf(*fits).name);
}

} // namespace

// One run of Compile: the checks, the parallel encode, then the image in file order. The image
// is written beside its path and replaces the previous image only when it is whole, so every
// stop leaves the previous image as it was. Each failing step tells the user why, once.
class CompileCommand::Run
{
public:
    Run(const Workspace &workspace, MessageSink &sink, SoundEncoder &encoder, const CompileSettings &settings)
        : m_workspace(workspace), m_sink(sink), m_encoder(encoder), m_settings(settings)
    {
        m_result.imagePath = settings.imagePath.empty() ? workspace.projectFilePath + ".bin" : settings.imagePath;
    }

    CompileResult execute()
    {
        if (!checkProject() || !openSoundFolder() || !readCodeBlock() || !copySilence())
            return m_result;
        // An encoder that keeps the sounds in memory writes no encoded file to look after.
        const bool watching = !m_encoder.keepsInMemory();
        if (watching)
            watchEncodedFiles(true);
        encodeSounds();
        if (cancelled())
            m_result.outcome = CompileResult::Outcome::Cancelled;
        else if (codecLoaded() && checkAddresses())
            writeImage();
        removeEncodedFiles();
        if (watching)
            watchEncodedFiles(false);
        return m_result;
    }

private:
    enum class Window { Written, Refused, Failed };

    const CSoundList &library() const { return m_workspace.soundLibrary; }
    bool cancelled() const { return m_settings.cancel && m_settings.cancel->load(); }
    std::size_t librarySize() const { return static_cast<std::size_t>(library().count()); }
    std::size_t silenceIndex() const { return m_encoded.size() - 1; }

    // Every stop says why and that the previous image stays as it was.
    bool stop(const Text &text)
    {
        //: %1 says why the compile stopped
        m_sink.showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "%1 No image was written.").arg(Sentence(text)),
                           MessageIcon::Error);
        return false;
    }
    bool imageWritten(bool ok) { return ok || stop(m_image.errorString()); }

    // Values the image has no room for, which only a damaged project file can carry.
    bool checkProject()
    {
        if (!kVoxBuilderFlashSelector.sizeAt(m_workspace.flashSizeIndex))
            return stop(VOX_TEXT("CoreTexts", "The flash size selection %1 is unknown.").arg(m_workspace.flashSizeIndex));
        if (library().count() > kLibraryCapacity)
            //: %1 is a number of sounds, %2 the most the image holds
            return stop(VOX_TEXT("CoreTexts", "The sound library holds %1 sounds; the flash image has room for %2.")
                            .arg(library().count())
                            .arg(kLibraryCapacity));
        return checkEquations();
    }

    bool checkEquations()
    {
        for (int number = 0; number < kEquationCount; ++number) {
            const CSoundList &playlist = m_workspace.equations[static_cast<std::size_t>(number)];
            for (const CSound &entry : playlist) {
                if (!entry.isSound() && entry.lengthMs > image::kLongestSilenceMs)
                    //: %1 is an equation number, %2 and %3 are lengths in milliseconds
                    return stop(VOX_TEXT("CoreTexts", "Equation %1 holds a silence of %2 ms; the flash image holds "
                                                      "silences up to %3 ms.")
                                    .arg(number)
                                    .arg(entry.lengthMs)
                                    .arg(image::kLongestSilenceMs));
            }
            const std::size_t size = EquationCoder::CodeSize(playlist);
            if (size > image::kSlotSize)
                //: %1 is an equation number, %2 and %3 are numbers of bytes
                return stop(VOX_TEXT("CoreTexts", "Equation %1 needs %2 bytes in the flash image, more than its slot of "
                                                  "%3 bytes. Remove entries or shorten its silences.")
                                .arg(number)
                                .arg(size)
                                .arg(image::kSlotSize));
        }
        return true;
    }

    // The encoded files are written beside the sounds and deleted there: never in a folder a link
    // leads to. What killed runs left is cleared away first, and the folder is held so that no
    // other run takes this run's encoded files for leftovers.
    bool openSoundFolder()
    {
        if (!m_soundFolder.open(m_workspace))
            return stop(m_soundFolder.errorString());
        m_soundFolder.removeLeftovers();
        m_soundFolder.holdForCompile();
        SaveFile::RemoveAbandonedTemporaries(PathFromUtf8(m_result.imagePath));
        return true;
    }

    // The first 256 bytes of the code file; a shorter file leaves the rest erased (0xFF).
    bool readCodeBlock()
    {
        const std::filesystem::path path = PathFromUtf8(m_workspace.externalCodeFilePath);
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            //: %1 is the code file's path, %2 its name
            return stop(VOX_TEXT("CoreTexts", "The code file \"%1\" is missing. Put your module's %2 in the program folder.")
                            .arg(Utf8FromPath(path))
                            .arg(kCodeFileName));
        m_codeBlock.assign(image::kCodeBlockSize, 0xFF);
        InputFile input;
        std::size_t got = 0;
        if (!input.open(path) || !input.read(m_codeBlock.data(), m_codeBlock.size(), got))
            return stop(input.errorString());
        return true;
    }

    // The silence is encoded from a copy in a folder of this run's own: the program folder need
    // not be writable, and two compiles at once never share an encoded file. The copy is a
    // working file that the run deletes, so it is not synced to the disk.
    bool copySilence()
    {
        Text error;
        std::error_code noTemporaryFolder;
        const std::filesystem::path parent = std::filesystem::temp_directory_path(noTemporaryFolder);
        if (noTemporaryFolder)
            //: %1 is the system's reason
            return stop(VOX_TEXT("CoreTexts", "There is no folder for temporary files: %1").arg(noTemporaryFolder.message()));
        if (!m_silenceFolder.create(parent, "voxbuilder-", error))
            return stop(error);
        const std::filesystem::path silence = PathFromUtf8(m_workspace.silenceFilePath);
        m_silenceCopy = Utf8FromPath(m_silenceFolder.path() / silence.filename());
        std::vector<std::uint8_t> bytes;
        if (!ReadWholeFile(silence, bytes, error, kSilenceFileLimit) ||
            !SaveFile::writeWhole(PathFromUtf8(m_silenceCopy), bytes, error, nullptr, SaveFile::Links::SaveThrough,
                                  SaveFile::Sync::RenameOnly))
            return stop(error);
        return true;
    }

    void encodeSounds()
    {
        std::vector<std::string> paths;
        for (const CSound &sound : library())
            paths.push_back(sound.path);
        paths.push_back(m_silenceCopy);
        const int jobs = m_settings.jobs > 0 ? m_settings.jobs : ParallelEncoder::DefaultJobs();
        m_encoded = ParallelEncoder::EncodeAll(m_encoder, paths, jobs, m_settings.progress, m_settings.cancel);
        m_encoder.finished();
    }

    // Lists (or forgets) the encoded files the encoder writes beside the sounds, so that a
    // program stopped by a signal removes them.
    void watchEncodedFiles(bool watch)
    {
        for (const CSound &sound : library()) {
            for (const char *suffix : SoundFolder::kEncodedSuffixes) {
                const std::filesystem::path encoded = PathFromUtf8(sound.path + suffix);
                for (const auto &path : {encoded, SaveFile::TemporaryPathFor(encoded)})
                    watch ? TemporaryFiles::add(path) : TemporaryFiles::forget(path);
            }
        }
    }

    const std::string &inputOf(std::size_t index) const
    {
        return index < librarySize() ? library().entryAt(static_cast<int>(index))->path : m_workspace.silenceFilePath;
    }

    // The messages encoding one file shows, at that file's turn.
    void reportEncoding(std::size_t index) { ReportEncodeResult(m_sink, inputOf(index), m_encoded[index]); }

    std::string encodedPathOf(std::size_t index) const
    {
        const std::string &output = m_encoded[index].outputPath;
        return output.empty() ? inputOf(index) + ".rbf" : output;
    }

    // An encoded file that cannot be read: the encoder's own reason when it gave one.
    bool encodingFailed(std::size_t index, const Text &fileError)
    {
        const EncodeResult &result = m_encoded[index];
        if (result.status != EncodeResult::Status::Ok && !result.reason.empty())
            //: %1 is a sound file, %2 the encoder's reason
            return stop(VOX_TEXT("CoreTexts", "Cannot encode \"%1\": %2").arg(inputOf(index)).arg(result.reason));
        return stop(fileError);
    }

    // Without the codec nothing can be encoded: the command stops before it writes anything.
    bool codecLoaded()
    {
        for (std::size_t index = 0; index < m_encoded.size(); ++index) {
            if (m_encoded[index].status != EncodeResult::Status::LibraryMissing)
                continue;
            reportEncoding(index);
            const Text &reason = m_encoded[index].reason;
            if (reason.empty())
                //: %1 is the codec's library file
                return stop(VOX_TEXT("CoreTexts", "The codec library %1 cannot be loaded").arg(ToneCodecLibrary::FileName()));
            //: %1 is the codec's library file, %2 why it cannot be loaded
            return stop(VOX_TEXT("CoreTexts", "The codec library %1 cannot be loaded: %2")
                            .arg(ToneCodecLibrary::FileName())
                            .arg(reason));
        }
        return true;
    }

    // Refuses an image whose sound addresses would not fit the three address bytes.
    bool checkAddresses()
    {
        std::vector<std::uint64_t> sizes;
        for (std::size_t index = 0; index + 1 < m_encoded.size(); ++index) {
            if (const auto &kept = m_encoded[index].encoded) {
                sizes.push_back(kept->size());
                continue;
            }
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(PathFromUtf8(m_encoded[index].outputPath), error);
            sizes.push_back(error ? 0 : size);
        }
        const std::uint64_t last = SoundDirectory::SlotAddresses(sizes, m_workspace.fillerStep).back();
        if (last <= image::kMaxAddress)
            return true;
        for (std::size_t index = 0; index < m_encoded.size(); ++index)
            reportEncoding(index);
        //: %1 is a slot number, %2 and %3 are hexadecimal addresses
        return stop(VOX_TEXT("CoreTexts", "The encoded sounds are too large for the flash image: sound slot %1 would "
                                          "start at address 0x%2, past the last address 0x%3. Remove or shorten sounds.")
                        .arg(kLibraryCapacity - 1)
                        .arg(Hex(last))
                        .arg(Hex(image::kMaxAddress)));
    }

    void writeImage()
    {
        if (!imageWritten(m_image.create(PathFromUtf8(m_result.imagePath), m_settings.imageDevice)))
            return;
        m_result.outcome = CompileResult::Outcome::Stopped;
        if (!writeFront() || !writeEquations() || !writeSoundData() || !writeDirectory() || !writeCodeBlock() ||
            !pad())
            return;
        const Window window = m_workspace.options.externalMode == 1 ? writeExternalWindow() : Window::Written;
        if (window == Window::Failed || !imageWritten(m_image.commit()))
            return;
        if (window == Window::Written) {
            m_result.outcome = CompileResult::Outcome::Complete;
            reportSize();
        }
    }

    bool writeFront()
    {
        const ImageHeader::Bytes front = ImageHeader::Build(m_workspace.options, m_workspace.keys, m_workspace.keyEquations,
                                                            m_workspace.equations, m_workspace.flashSizeIndex);
        return imageWritten(m_image.writeAt(0, front));
    }

    bool writeEquations()
    {
        const EquationCoder coder(library());
        for (int number = 0; number < kEquationCount; ++number) {
            std::vector<std::uint8_t> slot = coder.Encode(m_workspace.equations[static_cast<std::size_t>(number)]);
            slot.resize(image::kSlotSize, image::kSlotEnd);
            if (!imageWritten(m_image.writeAt(ImageLayout::EquationSlotOffset(number), slot)))
                return false;
        }
        return true;
    }

    bool writeSoundData()
    {
        if (!imageWritten(m_image.seek(image::kSoundDataOffset)))
            return false;
        std::unordered_map<std::string, std::size_t> lastUse;
        for (std::size_t index = 0; index < librarySize(); ++index)
            lastUse[library().entryAt(static_cast<int>(index))->path] = index;

        for (std::size_t index = 0; index < librarySize(); ++index) {
            const CSound &sound = *library().entryAt(static_cast<int>(index));
            if (!copyEncodedSound(index))
                return false;
            if (lastUse[sound.path] == index && !removeEncoded(index, sound))
                return false;
        }
        return writeFillers();
    }

    bool copyEncodedSound(std::size_t index)
    {
        reportEncoding(index);
        if (const auto &kept = m_encoded[index].encoded) {
            if (!imageWritten(m_image.write(*kept)))
                return false;
            m_librarySizes.push_back(kept->size());
            return true;
        }
        InputFile encoded;
        if (!encoded.open(PathFromUtf8(encodedPathOf(index))))
            return encodingFailed(index, encoded.errorString());
        std::uint64_t size = 0;
        if (!imageWritten(m_image.copyFrom(encoded, size)))
            return false;
        m_librarySizes.push_back(size);
        return true;
    }

    // Deletes a library sound's encoded files; a missing ".rbf.h" counts as deleted. A sound
    // encoded in memory has none: this run wrote none, and those of killed runs went at its start.
    bool removeEncoded(std::size_t index, const CSound &sound)
    {
        if (!m_encoded[index].encoded && !m_soundFolder.removeEncoded(sound.name))
            return stop(m_soundFolder.errorString());
        m_removed.insert(sound.path);
        return true;
    }

    bool writeFillers()
    {
        reportEncoding(silenceIndex());
        std::vector<std::uint8_t> silence;
        Text error;
        if (const auto &kept = m_encoded[silenceIndex()].encoded)
            silence = *kept;
        else if (!ReadWholeFile(PathFromUtf8(encodedPathOf(silenceIndex())), silence, error, kSilenceFileLimit))
            return encodingFailed(silenceIndex(), error);
        for (int slot = library().count(); slot < kLibraryCapacity; ++slot) {
            if (!imageWritten(m_image.write(silence)))
                return false;
        }
        return true;
    }

    bool writeDirectory()
    {
        std::vector<std::int32_t> rates;
        for (const CSound &sound : library())
            rates.push_back(sound.sampleRate);
        const auto addresses = SoundDirectory::SlotAddresses(m_librarySizes, m_workspace.fillerStep);
        return imageWritten(m_image.writeAt(image::kDirectoryOffset, SoundDirectory::Build(addresses, rates)));
    }

    bool writeCodeBlock() { return imageWritten(m_image.writeAt(image::kCodeBlockOffset, m_codeBlock)); }

    bool pad()
    {
        const std::uint64_t length = m_image.length();
        m_result.imageLength = ImageLayout::PaddedLength(length);
        return imageWritten(m_image.seek(length) && m_image.fill(0xFF, m_result.imageLength - length));
    }

    // Bytes 0x8000 to 0xFFFF of the external code file go into the window at 0x8000. Without a
    // usable file the image is kept without them (Refused); a file error stops the command.
    Window writeExternalWindow()
    {
        const std::string &path = m_workspace.options.externalBinPath;
        if (path.empty()) {
            m_sink.showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "Pls load a external bin file!"), MessageIcon::Warning);
            return Window::Refused;
        }
        InputFile input;
        if (input.open(PathFromUtf8(path)) && input.size() < image::kExternalFileMinimum) {
            m_sink.showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "External bin too small!"), MessageIcon::Warning);
            return Window::Refused;
        }
        std::vector<std::uint8_t> window(image::kExternalWindowSize);
        std::size_t got = 0;
        if (!input.isOpen() || !input.seek(image::kExternalWindowOffset) || !input.read(window.data(), window.size(), got)) {
            stop(input.errorString());
            return Window::Failed;
        }
        if (got < window.size()) {
            stop(VOX_TEXT("CoreTexts", "Cannot read %1: the file became shorter while it was read").arg(path));
            return Window::Failed;
        }
        return imageWritten(m_image.writeAt(image::kExternalWindowOffset, window)) ? Window::Written : Window::Failed;
    }

    void reportSize()
    {
        m_sink.showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "BIN File Saved!\nSize: %1 bytes").arg(m_result.imageLength),
                           MessageIcon::Information);
        const FlashSizeFacts *selected = kVoxBuilderFlashSelector.factsAt(m_workspace.flashSizeIndex);
        if (selected && selected->capacityBytes >= m_result.imageLength)
            return;
        Text caption;
        const Text text = SizeMessage(m_result.imageLength, caption);
        m_sink.showMessage(caption, text, MessageIcon::Warning);
    }

    // No encoded file of a library sound stays behind, whether the image was finished or not.
    void removeEncodedFiles()
    {
        for (std::size_t index = 0; index < librarySize(); ++index) {
            const CSound &sound = *library().entryAt(static_cast<int>(index));
            if (!m_removed.contains(sound.path) && !m_encoded[index].encoded)
                m_soundFolder.removeEncoded(sound.name); // those not deleted at their turn
        }
    }

    const Workspace &m_workspace;
    MessageSink &m_sink;
    SoundEncoder &m_encoder;
    const CompileSettings &m_settings;
    CompileResult m_result;
    std::vector<std::uint8_t> m_codeBlock;
    SoundFolder m_soundFolder;
    TemporaryFolder m_silenceFolder; // removed with the encoded silence when the run ends
    std::string m_silenceCopy;
    std::vector<EncodeResult> m_encoded; // library sounds in order, then the silence file
    std::vector<std::uint64_t> m_librarySizes;
    std::unordered_set<std::string> m_removed; // sounds whose encoded files are deleted already
    ImageFile m_image;
};

CompileCommand::CompileCommand(const Workspace &workspace, MessageSink &sink, SoundEncoder &encoder)
    : m_workspace(workspace), m_sink(sink), m_encoder(encoder)
{
}

CompileResult CompileCommand::Compile(const CompileSettings &settings)
{
    return Run(m_workspace, m_sink, m_encoder, settings).execute();
}

bool CompileCommand::LoadExternalBin(Workspace &workspace, UserPort &port)
{
    const FileChoice choice = port.chooseFilesToOpen(kBinFilter, false);
    if (!choice.isChosen())
        return false;
    workspace.options.externalBinPath = choice.paths.front();
    return true;
}

} // namespace vox
