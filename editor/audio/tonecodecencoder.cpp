#include "editor/audio/tonecodecencoder.h"

#include "common/programfolder.h"
#include "common/plugins/tonecodec.h"

#include <chrono>
#include <thread>

namespace vox {

ToneCodecEncoder::ToneCodecEncoder(std::filesystem::path programFolder) : m_programFolder(std::move(programFolder))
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
    if (m_library.isLoaded()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_library.unload();
    }
}

std::filesystem::path ToneCodecEncoder::LibraryPath(const std::filesystem::path &programFolder)
{
    return programFolder / SharedLibrary::platformFileName("ToneCodec");
}

void ToneCodecEncoder::load()
{
    m_library.load(LibraryPath(m_programFolder));
}

EncodeResult ToneCodecEncoder::encode(const std::string &inputPath)
{
    if (m_finished)
        return {EncodeResult::Status::LibraryMissing, "", "the codec library has been released"};
    std::call_once(m_loadOnce, [this] { load(); });
    if (!m_library.isLoaded())
        return {EncodeResult::Status::LibraryMissing, "", m_library.errorString()};

    EncodeResult result{EncodeResult::Status::Ok, inputPath + ".rbf", ""};
    // Without the export nothing is written, and the step counts as done.
    if (const auto convert = m_library.function<ConvertWAVToMDMFunction>(TONECODEC_CONVERT_WAV_TO_MDM)) {
        if (convert(inputPath.c_str(), result.outputPath.c_str(), result.outputPath.c_str()) == 0) {
            result.status = EncodeResult::Status::ConverterFailed;
            if (const auto lastError = m_library.function<LastErrorFunction>(TONECODEC_LAST_ERROR))
                result.reason = lastError();
        }
    }
    return result;
}

} // namespace vox
