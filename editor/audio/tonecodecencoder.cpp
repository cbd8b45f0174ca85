#include "editor/audio/tonecodecencoder.h"

#include "common/programfolder.h"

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

EncodeResult ToneCodecEncoder::encode(const std::string &inputPath)
{
    if (m_finished)
        return {EncodeResult::Status::LibraryMissing, "", "the codec library has been released"};
    std::call_once(m_loadOnce, [this] { m_codec.load(); });
    if (!m_codec.isLoaded())
        return {EncodeResult::Status::LibraryMissing, "", m_codec.errorString()};

    EncodeResult result{EncodeResult::Status::Ok, inputPath + ".rbf", ""};
    // Without the export nothing is written, and the step counts as done.
    if (m_codec.convertWavToMdm(inputPath, result.outputPath) == ToneCodecLibrary::Outcome::Failed) {
        result.status = EncodeResult::Status::ConverterFailed;
        result.reason = m_codec.lastError();
    }
    return result;
}

} // namespace vox
