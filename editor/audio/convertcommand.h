#pragma once

#include "common/userport.h"

#include <atomic>
#include <optional>
#include <string>

namespace vox {

// What the user chose for one conversion.
struct ConvertRequest
{
    std::string inputPath;
    std::string outputPath;
    int rate = 0;
};

// How a conversion ended.
struct ConvertOutcome
{
    enum class Status { Converted, Failed, Cancelled };
    Status status = Status::Failed;
    Text error; // why it failed
};

// "Convert MP3/WMA to WAV" of the File menu: choose a sound file, a rate and a WAV file to
// write, convert, and say how it went. It touches no project.
//
// The window runs it in three steps: Ask on the window thread, Work on any thread (it may take a
// while for a long file), then Report through the message sink. Run does all three in turn.
class ConvertCommand
{
public:
    explicit ConvertCommand(UserPort &port);

    // True when a file was converted; false when the user cancelled or the conversion failed
    // (the user has been told why).
    bool Run();

    // The three questions; nullopt when the user cancelled one of them.
    static std::optional<ConvertRequest> Ask(UserPort &port);
    // Converts; `cancel` set from another thread stops it before the output is written.
    static ConvertOutcome Work(const ConvertRequest &request, const std::atomic<bool> *cancel = nullptr);
    // Tells the user how the conversion ended; a cancelled one says nothing.
    static void Report(MessageSink &sink, const ConvertOutcome &outcome);

    static constexpr const char *kOpenFilter =
        VOX_TEXT_NOOP("CoreTexts", "Sound Files(*.wav,*.mp3,*.wma)") "|*.wav;*.mp3;*.wma|"
        VOX_TEXT_NOOP("CoreTexts", "MP3 Files(*.mp3)") "|*.mp3|"
        VOX_TEXT_NOOP("CoreTexts", "WMA Files(*.wma)") "|*.wma|"
        VOX_TEXT_NOOP("CoreTexts", "WAV Files(*.wav)") "|*.wav||";
    static constexpr const char *kSaveFilter = VOX_TEXT_NOOP("CoreTexts", "WAV Files(*.wav)") "|*.wav||";
    // The command sets no limit of its own: all ten standard rates are offered.
    static constexpr int kMaxRate = 22000;

private:
    UserPort &m_port;
};

} // namespace vox
