#include "editor/image/compilecommand.h"

#include "common/fileread.h"
#include "common/flashsize.h"
#include "editor/audio/encodesound.h"
#include "editor/image/equationcoder.h"
#include "editor/image/imagefile.h"
#include "editor/image/imageheader.h"
#include "editor/image/imagelayout.h"
#include "editor/image/sounddirectory.h"
#include "editor/project/programtexts.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

namespace vox {
namespace {

constexpr const char *kExternalBinFilter = "BIN Files(*.bin)|*.bin||";
constexpr std::uintmax_t kSilenceFileLimit = std::uintmax_t(16) << 20;

// printf formatting of numbers, each passed as a long long (%lld, %llX).
template<typename... Numbers>
std::string Format(const char *format, Numbers... numbers)
{
    char text[300];
    std::snprintf(text, sizeof text, format, static_cast<long long>(numbers)...);
    return text;
}

// $XDG_CACHE_HOME/rk4500-speechkit, or ~/.cache/rk4500-speechkit.
std::filesystem::path UserCacheFolder()
{
    const char *cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache)
        return std::filesystem::path(cache) / "rk4500-speechkit";
    const char *home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "/tmp") / ".cache" / "rk4500-speechkit";
}

// The message naming the smallest flash that holds an image of `length` bytes.
std::string SizeMessage(std::uint64_t length, std::string &caption)
{
    caption = kProgramTitle;
    const std::optional<FlashSize> fits = SmallestFlashFor(length);
    if (!fits) {
        caption = kProgramName;
        return "Bin File don't dit in flash";
    }
    return std::string("Bin File don't fit in flash! Pls select ") + FactsOf(*fits).name + " flash";
}

} // namespace

// One run of Compile: the checks, the parallel encode, then the image in file order.
class CompileCommand::Run
{
public:
    Run(const Workspace &workspace, MessageSink &sink, SoundEncoder &encoder, const CompileSettings &settings)
        : m_workspace(workspace), m_sink(sink), m_encoder(encoder), m_settings(settings)
    {
        m_result.imagePath = workspace.projectFilePath + ".bin";
    }

    CompileResult execute()
    {
        if (!checkProject() || !readCodeBlock())
            return m_result;
        encodeSounds();
        if (cancelled())
            m_result.outcome = CompileResult::Outcome::Cancelled;
        else if (checkAddresses() && writeImage())
            m_result.outcome = CompileResult::Outcome::Complete;
        removeEncodedFiles();
        return m_result;
    }

private:
    const CSoundList &library() const { return m_workspace.soundLibrary; }
    bool cancelled() const { return m_settings.cancel && m_settings.cancel->load(); }
    std::size_t librarySize() const { return static_cast<std::size_t>(library().count()); }

    void refuse(const std::string &text)
    {
        m_sink.showMessage(kProgramTitle, text + " No image was written.", MessageIcon::Error);
    }
    bool fileError(const std::string &text)
    {
        m_sink.showMessage(kProgramTitle, text, MessageIcon::Error);
        return false;
    }

    // Values the image has no room for, which only a damaged project file can carry.
    bool checkProject()
    {
        if (!kVoxBuilderFlashSelector.sizeAt(m_workspace.flashSizeIndex)) {
            refuse(Format("The flash size selection %lld is unknown.", m_workspace.flashSizeIndex));
            return false;
        }
        if (library().count() > kLibraryCapacity) {
            refuse(Format("The sound library holds %lld sounds; the flash image has room for %lld.", library().count(),
                          kLibraryCapacity));
            return false;
        }
        return checkEquations();
    }

    bool checkEquations()
    {
        for (int number = 0; number < kEquationCount; ++number) {
            const CSoundList &playlist = m_workspace.equations[static_cast<std::size_t>(number)];
            for (const CSound &entry : playlist) {
                if (!entry.isSound() && entry.lengthMs > image::kLongestSilenceMs) {
                    refuse(Format("Equation %lld holds a silence of %lld ms; the flash image holds silences "
                                  "up to %lld ms.",
                                  number, entry.lengthMs, image::kLongestSilenceMs));
                    return false;
                }
            }
            const std::size_t size = EquationCoder::CodeSize(playlist);
            if (size > image::kSlotSize) {
                refuse(Format("Equation %lld needs %lld bytes in the flash image, more than its slot of %lld "
                              "bytes. Remove entries or shorten its silences.",
                              number, size, image::kSlotSize));
                return false;
            }
        }
        return true;
    }

    // The first 256 bytes of the code file; a shorter file leaves the rest erased (0xFF).
    bool readCodeBlock()
    {
        const std::filesystem::path path = m_workspace.externalCodeFilePath;
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            refuse("The code file \"" + path.string() + "\" is missing. Put your module's " + kCodeFileName +
                   " in the program folder.");
            return false;
        }
        m_codeBlock.assign(image::kCodeBlockSize, 0xFF);
        errno = 0;
        std::ifstream input(path, std::ios::binary);
        if (input)
            input.read(reinterpret_cast<char *>(m_codeBlock.data()), image::kCodeBlockSize);
        if (!input && !input.eof()) {
            fileError(FileErrorText("Cannot read", path, errno) + " No image was written.");
            return false;
        }
        return true;
    }

    void encodeSounds()
    {
        std::vector<std::string> paths;
        for (const CSound &sound : library())
            paths.push_back(sound.path);
        paths.push_back(m_workspace.silenceFilePath);
        const int jobs = m_settings.jobs > 0 ? m_settings.jobs : ParallelEncoder::DefaultJobs();
        m_encoded = ParallelEncoder::EncodeAll(m_encoder, paths, jobs, m_settings.progress, m_settings.cancel);
        if (m_encoded.back().status == EncodeResult::Status::ConverterFailed)
            encodeSilenceInCache();
        m_encoder.finished();
    }

    // An installed program folder is not writable for its users, so the encoded silence cannot
    // be left beside silence10ms.wav: encode a copy in the user's cache folder instead.
    void encodeSilenceInCache()
    {
        const std::filesystem::path silence(m_workspace.silenceFilePath);
        const std::filesystem::path copy = UserCacheFolder() / silence.filename();
        std::error_code error;
        std::filesystem::create_directories(copy.parent_path(), error);
        if (!std::filesystem::copy_file(silence, copy, std::filesystem::copy_options::overwrite_existing, error))
            return;
        EncodeResult retry = m_encoder.encode(copy.string());
        if (retry.status == EncodeResult::Status::Ok)
            m_encoded.back() = std::move(retry);
    }

    // The messages encoding one file shows, at that file's turn.
    void reportEncoding(std::size_t index)
    {
        const std::string &input =
            index < librarySize() ? library().entryAt(static_cast<int>(index))->path : m_workspace.silenceFilePath;
        ReportEncodeResult(m_sink, input, m_encoded[index]);
    }

    // Refuses an image whose sound addresses would not fit the three address bytes.
    bool checkAddresses()
    {
        std::vector<std::uint64_t> sizes;
        for (std::size_t index = 0; index + 1 < m_encoded.size(); ++index) {
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(m_encoded[index].outputPath, error);
            sizes.push_back(error ? 0 : size);
        }
        const std::uint64_t last = SoundDirectory::SlotAddresses(sizes, m_workspace.fillerStep).back();
        if (last <= image::kMaxAddress)
            return true;
        for (std::size_t index = 0; index < m_encoded.size(); ++index)
            reportEncoding(index);
        refuse(Format("The encoded sounds are too large for the flash image: sound slot %lld would start at "
                      "address 0x%llX, past the last address 0x%llX. Remove or shorten sounds.",
                      kLibraryCapacity - 1, last, image::kMaxAddress));
        return false;
    }

    bool writeImage()
    {
        if (!m_image.create(m_result.imagePath))
            return failImage(CompileResult::Outcome::Refused);
        m_result.outcome = CompileResult::Outcome::Stopped;
        if (!writeFront() || !writeEquations() || !writeSoundData() || !writeDirectory() || !writeCodeBlock() ||
            !pad())
            return failImage(CompileResult::Outcome::Stopped);
        if (m_workspace.options.externalMode == 1 && !writeExternalWindow()) {
            m_image.close();
            return false;
        }
        if (!m_image.close())
            return failImage(CompileResult::Outcome::Stopped);
        reportSize();
        return true;
    }

    bool failImage(CompileResult::Outcome outcome)
    {
        fileError(m_image.errorString());
        m_image.close();
        m_result.outcome = outcome;
        return false;
    }

    bool writeFront()
    {
        const ImageHeader::Bytes front = ImageHeader::Build(m_workspace.options, m_workspace.keys, m_workspace.keyEquations,
                                                            m_workspace.equations, m_workspace.flashSizeIndex);
        return m_image.writeAt(0, front);
    }

    bool writeEquations()
    {
        const EquationCoder coder(library());
        for (int number = 0; number < kEquationCount; ++number) {
            std::vector<std::uint8_t> slot = coder.Encode(m_workspace.equations[static_cast<std::size_t>(number)]);
            slot.resize(image::kSlotSize, image::kSlotEnd);
            if (!m_image.writeAt(ImageLayout::EquationSlotOffset(number), slot))
                return false;
        }
        return true;
    }

    bool writeSoundData()
    {
        if (!m_image.seek(image::kSoundDataOffset))
            return false;
        std::unordered_map<std::string, std::size_t> lastUse;
        for (std::size_t index = 0; index < librarySize(); ++index)
            lastUse[library().entryAt(static_cast<int>(index))->path] = index;

        for (std::size_t index = 0; index < librarySize(); ++index) {
            const std::string &path = library().entryAt(static_cast<int>(index))->path;
            if (!copyEncodedSound(index, path))
                return false;
            if (lastUse[path] == index && !removeEncoded(path))
                return false;
        }
        return writeFillers();
    }

    bool copyEncodedSound(std::size_t index, const std::string &path)
    {
        reportEncoding(index);
        const std::string &encoded = m_encoded[index].outputPath;
        std::uint64_t size = 0;
        if (!m_image.copyFrom(encoded.empty() ? path + ".rbf" : encoded, size))
            return false;
        m_librarySizes.push_back(size);
        return true;
    }

    // Deletes a library sound's encoded files; a missing ".rbf.h" counts as deleted.
    bool removeEncoded(const std::string &path)
    {
        for (const char *extension : {".rbf", ".rbf.h"}) {
            std::error_code error;
            std::filesystem::remove(path + extension, error);
            if (error) {
                fileError(FileErrorText("Cannot delete", path + extension, error.value()));
                return false;
            }
        }
        m_removed.insert(path);
        return true;
    }

    bool writeFillers()
    {
        const std::size_t silenceIndex = m_encoded.size() - 1;
        reportEncoding(silenceIndex);
        const std::string &encoded = m_encoded[silenceIndex].outputPath;
        std::vector<std::uint8_t> silence;
        std::string error;
        if (!ReadWholeFile(encoded.empty() ? m_workspace.silenceFilePath + ".rbf" : encoded, silence, error, kSilenceFileLimit))
            return fileError(error);
        for (int slot = library().count(); slot < kLibraryCapacity; ++slot) {
            if (!m_image.write(silence))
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
        return m_image.writeAt(image::kDirectoryOffset, SoundDirectory::Build(addresses, rates));
    }

    bool writeCodeBlock() { return m_image.writeAt(image::kCodeBlockOffset, m_codeBlock); }

    bool pad()
    {
        std::uint64_t length = 0;
        if (!m_image.length(length))
            return false;
        m_result.imageLength = ImageLayout::PaddedLength(length);
        return m_image.fill(0xFF, m_result.imageLength - length);
    }

    // Bytes 0x8000 to 0xFFFF of the external code file go into the window at 0x8000.
    bool writeExternalWindow()
    {
        const std::string &path = m_workspace.options.externalBinPath;
        if (path.empty()) {
            m_sink.showMessage(kProgramTitle, "Pls load a external bin file!", MessageIcon::Warning);
            return false;
        }
        errno = 0;
        std::ifstream input(path, std::ios::binary | std::ios::ate);
        if (!input)
            return fileError(FileErrorText("Cannot open", path, errno));
        if (static_cast<std::uint64_t>(input.tellg()) < image::kExternalFileMinimum) {
            m_sink.showMessage(kProgramTitle, "External bin too small!", MessageIcon::Warning);
            return false;
        }
        std::vector<std::uint8_t> window(image::kExternalWindowSize);
        input.seekg(image::kExternalWindowOffset);
        if (!input.read(reinterpret_cast<char *>(window.data()), static_cast<std::streamsize>(window.size())))
            return fileError(FileErrorText("Cannot read", path, errno));
        if (!m_image.writeAt(image::kExternalWindowOffset, window))
            return fileError(m_image.errorString());
        return true;
    }

    void reportSize()
    {
        m_sink.showMessage(kProgramTitle, Format("BIN File Saved!\nSize: %lld bytes", static_cast<long long>(m_result.imageLength)),
                           MessageIcon::Information);
        const FlashSizeFacts *selected = kVoxBuilderFlashSelector.factsAt(m_workspace.flashSizeIndex);
        if (selected && selected->capacityBytes >= m_result.imageLength)
            return;
        std::string caption;
        const std::string text = SizeMessage(m_result.imageLength, caption);
        m_sink.showMessage(caption, text, MessageIcon::Warning);
    }

    // No encoded file of a library sound stays behind, whether the image was finished or not.
    void removeEncodedFiles()
    {
        for (const CSound &sound : library()) {
            if (m_removed.contains(sound.path))
                continue; // deleted at its turn
            std::error_code ignored;
            std::filesystem::remove(sound.path + ".rbf", ignored);
            std::filesystem::remove(sound.path + ".rbf.h", ignored);
        }
    }

    const Workspace &m_workspace;
    MessageSink &m_sink;
    SoundEncoder &m_encoder;
    const CompileSettings &m_settings;
    CompileResult m_result;
    std::vector<std::uint8_t> m_codeBlock;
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
    const FileChoice choice = port.chooseFilesToOpen(kExternalBinFilter, false);
    if (!choice.isChosen())
        return false;
    workspace.options.externalBinPath = choice.paths.front();
    return true;
}

} // namespace vox
