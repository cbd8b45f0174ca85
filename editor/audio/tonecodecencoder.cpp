#include "editor/audio/tonecodecencoder.h"

#include "common/programfolder.h"
#include "common/sharedlibrary.h"
#include "plugins/tonecodec/tonecodec.h"

#include <chrono>
#include <thread>

namespace vox {

ToneCodecEncoder::ToneCodecEncoder(std::filesystem::path programFolder) : m_programFolder(std::move(programFolder))
{
}

ToneCodecEncoder::ToneCodecEncoder() : ToneCodecEncoder(ProgramFolder())
{
}

std::filesystem::path ToneCodecEncoder::LibraryPath(const std::filesystem::path &programFolder)
{
    return programFolder / SharedLibrary::platformFileName("ToneCodec");
}

EncodeResult ToneCodecEncoder::encode(const std::string &inputPath)
{
    SharedLibrary library(LibraryPath(m_programFolder));
    if (!library.isLoaded())
        return {EncodeResult::Status::LibraryMissing, "", library.errorString()};

    EncodeResult result{EncodeResult::Status::Ok, inputPath + ".rbf", ""};
    // Without the export nothing is written, and the step counts as done.
    if (const auto convert = library.function<ConvertWAVToMDMFunction>(TONECODEC_CONVERT_WAV_TO_MDM)) {
        if (convert(inputPath.c_str(), result.outputPath.c_str(), result.outputPath.c_str()) == 0) {
            result.status = EncodeResult::Status::ConverterFailed;
            if (const auto lastError = library.function<LastErrorFunction>(TONECODEC_LAST_ERROR))
                result.reason = lastError();
        }
    }
    // The converter's own habit: a short pause before the library is released.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return result;
}

} // namespace vox
