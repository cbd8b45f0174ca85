/*
 * Lets a sound be heard as the codec will render it, by encoding a file, decoding the result and
 * reading that into memory. The first read loads the codec library and makes a private work
 * folder; a failure there is kept and answers later reads too. Each read then works on its own
 * numbered files in that folder and removes them before returning. An empty reason text stands for
 * success between the steps, so a step that fails has to fill it in.
 */
#include "editor/preview/encodedsoundreader.h"

#include "common/pathtext.h"
#include "common/plugins/tonecodec.h"
#include "editor/audio/soundencoder.h"

#include <random>
#include <system_error>

namespace vox {

namespace {

// A new, empty folder in the system's temporary folder.
std::filesystem::path MakeWorkFolder(Text &error)
{
    std::error_code code;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(code);
    if (code) {
        //: %1 is the system's reason
        error = VOX_TEXT("CoreTexts", "there is no temporary folder: %1").arg(code.message());
        return {};
    }
    std::random_device random;
    // create_directory answers false without an error when the folder already exists, so only that
    // case draws another number. A real error, such as a missing permission, ends the loop at
    // once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = temporary / PathFromUtf8("voxbuilder-preview-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder, code))
            return folder;
        if (code) {
            //: %1 is a folder, %2 the system's reason
            error = VOX_TEXT("CoreTexts", "no work folder can be made in %1: %2").arg(Utf8FromPath(temporary)).arg(code.message());
            return {};
        }
    }
    error = VOX_TEXT("CoreTexts", "no work folder can be made in %1").arg(Utf8FromPath(temporary));
    return {};
}

void RemoveQuietly(const std::filesystem::path &path)
{
    // The error_code overload does not throw on a file system error, and a file that does not
    // exist is no error to it.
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
    // The folder path stays empty when no read took place or the set-up failed; there is nothing
    // to remove then.
    if (!m_workFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_workFolder, ignored);
    }
}

// Runs once, from the first read. The decoder is looked for before the folder is made, so a
// library without one leaves nothing on disk. A missing encoder is not noticed here but reported
// by encode() for each file.
void EncodedSoundReader::setUp()
{
    const std::string library = Utf8FromPath(m_codec.path());
    if (!m_codec.load()) {
        //: %1 is the codec's library file, %2 why it cannot be loaded
        m_setUpError = VOX_TEXT("CoreTexts", "the speech codec library %1 cannot be loaded: %2").arg(library).arg(m_codec.errorString());
        return;
    }
    if (!m_codec.exports(TONECODEC_DECODE_TO_WAV)) {
        m_setUpError = VOX_TEXT("CoreTexts", "the speech codec library %1 has no decoder").arg(library);
        return;
    }
    m_workFolder = MakeWorkFolder(m_setUpError);
}

ReadSound EncodedSoundReader::read(const std::string &path)
{
    // Concurrent first reads wait here until the set-up has ended, so m_setUpError and
    // m_workFolder are complete when they are used below.
    std::call_once(m_setUpOnce, [this] { setUp(); });
    ReadSound result;
    Text reason = m_setUpError;
    if (reason.empty())
        result.audio = encodeAndDecode(path, reason);
    if (!result.audio)
        //: %1 is a sound file, %2 why it cannot be played
        result.error = VOX_TEXT("CoreTexts", "Cannot play %1 as encoded: %2").arg(path).arg(reason);
    return result;
}

std::shared_ptr<const WavAudio> EncodedSoundReader::encodeAndDecode(const std::string &path, Text &reason)
{
    // The encoder writes its output beside its input: give it a copy of its own.
    const std::string name = std::to_string(m_nextName++);
    // The encoded name has to match what the encoder derives from its input. Number 7 gives 7.wav,
    // 7.wav.rbf and 7.decoded.wav; the last differs from the first so that decoding does not
    // overwrite the copy.
    const std::filesystem::path copy = m_workFolder / PathFromUtf8(name + ".wav");
    const std::filesystem::path encoded = m_workFolder / PathFromUtf8(name + ".wav.rbf");
    const std::filesystem::path decoded = m_workFolder / PathFromUtf8(name + ".decoded.wav");
    std::error_code code;
    if (!std::filesystem::copy_file(PathFromUtf8(path), copy, code)) {
        reason = VOX_TEXT("CoreTexts", "the file cannot be read (%1)").arg(code.message());
        return nullptr;
    }
    auto audio = std::make_shared<WavAudio>();
    Text readError;
    // The && skips decoding after a failed encode, which leaves the encoder's reason in place.
    const bool ok = encode(copy, reason) && decode(encoded, decoded, reason);
    if (ok && !WavReader::Read(decoded, *audio, readError))
        reason = VOX_TEXT("CoreTexts", "the decoded sound cannot be read (%1)").arg(readError);
    // Reached after success and failure alike. The samples are in memory by now, and files that a
    // failed step did not create are passed over.
    for (const std::filesystem::path &file : {copy, encoded, decoded})
        RemoveQuietly(file);
    // A read failure leaves ok true, so readError is tested as well.
    return ok && readError.empty() ? audio : nullptr;
}

bool EncodedSoundReader::encode(const std::filesystem::path &wav, Text &error)
{
    const EncodeResult result = m_encoder.encode(Utf8FromPath(wav));
    const bool withReason = !result.reason.empty();
    // Each failure picks a text with or without a %1, and the placeholder is filled once after the
    // switch. Both choices depend on withReason, so a bare %1 does not reach the user.
    switch (result.status) {
    case EncodeResult::Status::Ok:
        return true;
    case EncodeResult::Status::LibraryMissing:
        error = withReason ? VOX_TEXT("CoreTexts", "the speech codec library cannot be loaded (%1)")
                           : VOX_TEXT("CoreTexts", "the speech codec library cannot be loaded");
        break;
    case EncodeResult::Status::ConverterFailed:
        //: %1 is the codec's reason
        error = withReason ? VOX_TEXT("CoreTexts", "the speech codec cannot encode it (%1)")
                           : VOX_TEXT("CoreTexts", "the speech codec cannot encode it");
        break;
    case EncodeResult::Status::ExportMissing:
        error = withReason ? VOX_TEXT("CoreTexts", "the speech codec library has no encoder (%1)")
                           : VOX_TEXT("CoreTexts", "the speech codec library has no encoder");
        break;
    case EncodeResult::Status::Cancelled:
        error = withReason ? VOX_TEXT("CoreTexts", "encoding was cancelled (%1)")
                           : VOX_TEXT("CoreTexts", "encoding was cancelled");
        break;
    }
    if (withReason)
        error = error.arg(result.reason);
    return false;
}

bool EncodedSoundReader::decode(const std::filesystem::path &encoded, const std::filesystem::path &wav,
                                Text &error)
{
    // The codec is asked for its last error only after a failed decode, and an empty answer
    // selects the text without a placeholder.
    if (m_codec.decodeToWav(Utf8FromPath(encoded), Utf8FromPath(wav)) == ToneCodecLibrary::Outcome::Done)
        return true;
    if (const std::string reason = m_codec.lastError(); !reason.empty())
        //: %1 is the codec's reason
        error = VOX_TEXT("CoreTexts", "the speech codec cannot decode it (%1)").arg(reason);
    else
        error = VOX_TEXT("CoreTexts", "the speech codec cannot decode it");
    return false;
}

} // namespace vox
