#pragma once

#include "common/userport.h"

namespace vox {

// "Convert MP3/WMA to WAV" of the File menu: choose a sound file, a rate and a WAV file to
// write, convert, and say how it went. It touches no project.
class ConvertCommand
{
public:
    explicit ConvertCommand(UserPort &port);

    // True when a file was converted; false when the user cancelled or the conversion failed
    // (the user has been told why).
    bool Run();

    static constexpr const char *kOpenFilter = "Sound Files(*.wav,*.mp3,*.wma)|*.wav;*.mp3;*.wma|MP3 Files(*.mp3)|*.mp3|"
                                               "WMA Files(*.wma)|*.wma|WAV Files(*.wav)|*.wav||";
    static constexpr const char *kSaveFilter = "WAV Files(*.wav)|*.wav||";
    // The command sets no limit of its own: all ten standard rates are offered.
    static constexpr int kMaxRate = 22000;

private:
    UserPort &m_port;
};

} // namespace vox
