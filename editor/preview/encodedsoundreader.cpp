#include "editor/preview/encodedsoundreader.h"

#include "common/plugins/tonecodec.h"
#include "editor/audio/soundencoder.h"

#include <random>
#include <system_error>

namespace vox {

namespace {

// A new, empty folder in the system's temporary folder.
std::filesystem::path MakeWorkFolder(std::string &error)
{
    std::error_code code;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(code);
    if (code) {
        error = "there is no temporary folder: " + code.message();
        return {};
    }
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = temporary / ("voxbuilder-preview-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder, code))
            return folder;
        if (code) {
            error = "no work folder can be made in " + temporary.string() + ": " + code.message();
            return {};
        }
    }
    error = "no work folder can be made in " + temporary.string();
    return {};
}

void RemoveQuietly(const std::filesystem::path &path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

} // namespace

EncodedSoundReader::EncodedSoundReader(SoundEncoder &encoder, std::filesystem::path programFolder)
    : m_encoder(encoder), m_codec(std::move(programFolder))
{
}

EncodedSoundReader::~EncodedSoundReader()
{
    if (!m_workFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_workFolder, ignored);
    }
}

void EncodedSoundReader::setUp()
{
    const std::string library = m_codec.path().string();
    if (!m_codec.load()) {
        m_setUpError = "the speech codec library " + library + " cannot be loaded: " + m_codec.errorString();
        return;
    }
    if (!m_codec.exports(TONECODEC_DECODE_TO_WAV)) {
        m_setUpError = "the speech codec library " + library + " has no decoder";
        return;
    }
    m_workFolder = MakeWorkFolder(m_setUpError);
}

ReadSound EncodedSoundReader::read(const std::string &path)
{
    std::call_once(m_setUpOnce, [this] { setUp(); });
    ReadSound result;
    std::string reason = m_setUpError;
    if (reason.empty())
        result.audio = encodeAndDecode(path, reason);
    if (!result.audio)
        result.error = "Cannot play " + path + " as encoded: " + reason;
    return result;
}

std::shared_ptr<const WavAudio> EncodedSoundReader::encodeAndDecode(const std::string &path, std::string &reason)
{
    // The encoder writes its output beside its input: give it a copy of its own.
    const std::string name = std::to_string(m_nextName++);
    const std::filesystem::path copy = m_workFolder / (name + ".wav");
    const std::filesystem::path encoded = m_workFolder / (name + ".wav.rbf");
    const std::filesystem::path decoded = m_workFolder / (name + ".decoded.wav");
    std::error_code code;
    if (!std::filesystem::copy_file(path, copy, code)) {
        reason = "the file cannot be read (" + code.message() + ")";
        return nullptr;
    }
    auto audio = std::make_shared<WavAudio>();
    std::string readError;
    const bool ok = encode(copy, reason) && decode(encoded, decoded, reason);
    if (ok && !WavReader::Read(decoded, *audio, readError))
        reason = "the decoded sound cannot be read (" + readError + ")";
    for (const std::filesystem::path &file : {copy, encoded, decoded})
        RemoveQuietly(file);
    return ok && readError.empty() ? audio : nullptr;
}

bool EncodedSoundReader::encode(const std::filesystem::path &wav, std::string &error)
{
    const EncodeResult result = m_encoder.encode(wav.string());
    switch (result.status) {
    case EncodeResult::Status::Ok:
        return true;
    case EncodeResult::Status::LibraryMissing:
        error = "the speech codec library cannot be loaded";
        break;
    case EncodeResult::Status::ConverterFailed:
        error = "the speech codec cannot encode it";
        break;
    case EncodeResult::Status::Cancelled:
        error = "encoding was cancelled";
        break;
    }
    if (!result.reason.empty())
        error += " (" + result.reason + ")";
    return false;
}

bool EncodedSoundReader::decode(const std::filesystem::path &encoded, const std::filesystem::path &wav,
                                std::string &error)
{
    if (m_codec.decodeToWav(encoded.string(), wav.string()) == ToneCodecLibrary::Outcome::Done)
        return true;
    error = "the speech codec cannot decode it";
    if (const std::string reason = m_codec.lastError(); !reason.empty())
        error += " (" + reason + ")";
    return false;
}

} // namespace vox
