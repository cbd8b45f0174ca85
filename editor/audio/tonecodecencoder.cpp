#include "editor/audio/tonecodecencoder.h"

#include "common/pathtext.h"
#include "common/plugins/tonecodec.h"
#include "common/programfolder.h"
#include "common/regularfile.h"
#include "common/temporaryfiles.h"

#include <chrono>
#include <thread>

namespace vox {

ToneCodecEncoder::ToneCodecEncoder(std::filesystem::path programFolder) : m_codec(std::move(programFolder))
{
}

ToneCodecEncoder::ToneCodecEncoder() : ToneCodecEncoder(ProgramFolder())
{
}

ToneCodecEncoder::~ToneCodecEncoder()
{
    if (m_releasing.joinable())
        m_releasing.join();
    else
        release();
}

void ToneCodecEncoder::finished()
{
    if (!m_finished.exchange(true))
        m_releasing = std::jthread([this] { release(); });
}

void ToneCodecEncoder::release()
{
    // The converter's own habit: a short pause before the library is released.
    if (m_codec.isLoaded()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_codec.unload();
    }
}

bool ToneCodecEncoder::ready(EncodeResult &refusal)
{
    if (m_finished) {
        refusal = {EncodeResult::Status::LibraryMissing, "", VOX_TEXT("CoreTexts", "the codec library has been released"), {}};
        return false;
    }
    std::call_once(m_loadOnce, [this] {
        if (m_codec.load())
            m_encodesInMemory = m_codec.exports(TONECODEC_ENCODE_WAV_TO_MDM);
    });
    if (m_codec.isLoaded())
        return true;
    refusal = {EncodeResult::Status::LibraryMissing, "", m_codec.errorString(), {}};
    return false;
}

bool ToneCodecEncoder::keepsInMemory()
{
    EncodeResult refusal;
    return ready(refusal) && m_encodesInMemory;
}

EncodeResult ToneCodecEncoder::encodeInMemory(const std::string &inputPath)
{
    EncodeResult result{EncodeResult::Status::Ok, inputPath + ".rbf", {}, {}};
    if (!ready(result))
        return result;
    if (!m_encodesInMemory)
        return encode(inputPath);
    auto encoded = std::make_shared<std::vector<std::uint8_t>>();
    if (m_codec.encodeWavToMdm(inputPath, *encoded) == ToneCodecLibrary::Outcome::Done) {
        result.encoded = std::move(encoded);
    } else {
        // As after a failed conversion to a file: no encoded file of that name is left, so none
        // from an earlier run is taken for this one, and the library says why.
        result.status = EncodeResult::Status::ConverterFailed;
        result.reason = Text::verbatim(m_codec.lastError());
        RemoveFailedOutput(PathFromUtf8(result.outputPath));
    }
    return result;
}

EncodeResult ToneCodecEncoder::encode(const std::string &inputPath)
{
    EncodeResult result{EncodeResult::Status::Ok, inputPath + ".rbf", {}, {}};
    if (!ready(result))
        return result;

    // The library writes the encoded file where the program's list of temporary files cannot see.
    const TemporaryFiles::Writer writing;
    switch (m_codec.convertWavToMdm(inputPath, result.outputPath)) {
    case ToneCodecLibrary::Outcome::Done:
        break;
    case ToneCodecLibrary::Outcome::Missing: // nothing was written; the compile counts the step as done
        result.status = EncodeResult::Status::ExportMissing;
        //: %1 is the codec's library file, %2 the name of a function
        result.reason = VOX_TEXT("CoreTexts", "the codec library %1 has no %2").arg(ToneCodecLibrary::FileName()).arg(TONECODEC_CONVERT_WAV_TO_MDM);
        break;
    case ToneCodecLibrary::Outcome::Failed:
        result.status = EncodeResult::Status::ConverterFailed;
        result.reason = Text::verbatim(m_codec.lastError());
        break;
    }
    return result;
}

} // namespace vox
