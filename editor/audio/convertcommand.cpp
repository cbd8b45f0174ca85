/*
 * Converts a sound file the user picks into a WAV file at a chosen rate. Ask gathers the input,
 * rate and output into a request, Work decodes and writes without touching the port, and Report
 * turns the outcome into a message. The three are static and share nothing but those values, which
 * lets Work run on another thread; Run chains them.
 */
#include "editor/audio/convertcommand.h"

#include "common/pathtext.h"
#include "common/wavwriter.h"
#include "media/audiodecoder.h"
#include "editor/audio/samplingrates.h"
#include "editor/project/programtexts.h"

#include <algorithm>

namespace vox {

ConvertCommand::ConvertCommand(UserPort &port)
    : m_port(port)
{
}

bool ConvertCommand::Run()
{
    const std::optional<ConvertRequest> request = Ask(m_port);
    if (!request)
        return false;
    const ConvertOutcome outcome = Work(*request);
    Report(m_port, outcome);
    return outcome.status == ConvertOutcome::Status::Converted;
}

std::optional<ConvertRequest> ConvertCommand::Ask(UserPort &port)
{
    const FileChoice input = port.chooseFilesToOpen(kOpenFilter, false);
    if (!input.isChosen())
        return std::nullopt;
    const std::vector<int> rates = OfferedRates(kMaxRate);
    const std::optional<int> rate = port.chooseRate(rates);
    // A rate outside the offered list ends the command silently, just as a cancelled question
    // does.
    if (!rate || std::find(rates.begin(), rates.end(), *rate) == rates.end())
        return std::nullopt;
    const std::optional<std::string> output = port.chooseFileToSave(kSaveFilter, "wav");
    if (!output)
        return std::nullopt;
    return ConvertRequest{input.paths.front(), *output, *rate};
}

ConvertOutcome ConvertCommand::Work(const ConvertRequest &request, const std::atomic<bool> *cancel)
{
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    // The status starts as Failed, so the branches below that go wrong only need to fill in the
    // error.
    ConvertOutcome outcome;
    MonoPcm pcm;
    // Looked at before decoding and again after it; once the write has begun, a cancel no longer
    // has an effect.
    if (cancelled()) {
        outcome.status = ConvertOutcome::Status::Cancelled;
    } else if (request.rate <= 0) {
        // Refused before the decoder is given a zero or negative rate.
        outcome.error = VOX_TEXT("CoreTexts", "Cannot convert to %1 Hz").arg(request.rate);
    } else if (DecodeToMonoPcm(PathFromUtf8(request.inputPath), request.rate, pcm, outcome.error)) {
        // The decoding is the long part; a cancel that came meanwhile writes nothing.
        if (cancelled())
            outcome.status = ConvertOutcome::Status::Cancelled;
        else if (WavWriter::Write(PathFromUtf8(request.outputPath), pcm.sampleRate, pcm.samples, outcome.error))
            outcome.status = ConvertOutcome::Status::Converted;
    }
    return outcome;
}

void ConvertCommand::Report(MessageSink &sink, const ConvertOutcome &outcome)
{
    // Cancelled matches neither branch, so the user sees no message.
    if (outcome.status == ConvertOutcome::Status::Converted)
        sink.showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "MP3/WMA to WAV Convert OK!"), MessageIcon::Information);
    else if (outcome.status == ConvertOutcome::Status::Failed)
        //: %1 is why it failed
        sink.showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "MP3/WMA to WAV Convert failed!\n%1").arg(outcome.error),
                         MessageIcon::Error);
}

} // namespace vox
