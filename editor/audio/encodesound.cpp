/*
 * Runs the encoder on one file and turns its result into messages and a path. The reporting half
 * works from a finished result alone, so the encoding may have happened earlier or elsewhere.
 */
#include "editor/audio/encodesound.h"

#include "common/userport.h"
#include "editor/project/programtexts.h"

namespace vox {

std::string EncodeSound(MessageSink &sink, SoundEncoder &encoder, const std::string &inputPath)
{
    return ReportEncodeResult(sink, inputPath, encoder.encode(inputPath));
}

std::string ReportEncodeResult(MessageSink &sink, const std::string &inputPath, const EncodeResult &result)
{
    switch (result.status) {
    case EncodeResult::Status::LibraryMissing:
        sink.showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "Load ToneCodec Library Fail!"), MessageIcon::Error);
        return "";
    // Two messages, the failure and then the file concerned; the output path is still returned,
    // unlike for a missing library.
    case EncodeResult::Status::ConverterFailed:
        sink.showMessage(kProgramName, VOX_TEXT("CoreTexts", "Fail!"), MessageIcon::Error);
        sink.showMessage(kProgramName, Text::verbatim(inputPath), MessageIcon::Error);
        break;
    case EncodeResult::Status::Ok:
    case EncodeResult::Status::ExportMissing: // the step counts as done, and nothing is said
    case EncodeResult::Status::Cancelled:
        break;
    }
    return result.outputPath;
}

} // namespace vox
