#include "editor/audio/encodesound.h"

#include "common/userport.h"
#include "editor/project/programtexts.h"

namespace vox {

std::string EncodeSound(UserPort &port, SoundEncoder &encoder, const std::string &inputPath)
{
    return ReportEncodeResult(port, inputPath, encoder.encode(inputPath));
}

std::string ReportEncodeResult(UserPort &port, const std::string &inputPath, const EncodeResult &result)
{
    switch (result.status) {
    case EncodeResult::Status::LibraryMissing:
        port.showMessage(kProgramTitle, "Load ToneCodec Library Fail!", MessageIcon::Error);
        return "";
    case EncodeResult::Status::ConverterFailed:
        port.showMessage(kProgramName, "Fail!", MessageIcon::Error);
        port.showMessage(kProgramName, inputPath, MessageIcon::Error);
        break;
    case EncodeResult::Status::Ok:
        break;
    }
    return result.outputPath;
}

} // namespace vox
