#pragma once

#include "editor/preview/soundoutput.h"

#include "editor/preview/answeringthread.h"

#include <chrono>
#include <memory>

namespace vox {

// The programs' sound output: Qt Multimedia's QAudioSink on the default output device, fed with
// the samples the preview's readers made. The sink lives on a thread of its own with an event
// loop, because preview workers have none; every call is carried there. A sound server that does
// not answer within kAnswerTime is a failure with a reason, never a hang.
class QtSoundOutput : public SoundOutput
{
public:
    static constexpr std::chrono::milliseconds kAnswerTime{2000};
    // How long after its last sample a sound may still count as playing: the server's buffer.
    static constexpr std::chrono::milliseconds kDrainAllowance{3000};

    QtSoundOutput();
    // Waits at most kAnswerTime for the sound thread.
    ~QtSoundOutput() override;
    QtSoundOutput(const QtSoundOutput &) = delete;
    QtSoundOutput &operator=(const QtSoundOutput &) = delete;

    bool open(Text &error) override;
    bool play(std::shared_ptr<const WavAudio> audio, Text &error) override;
    bool isPlaying() const override;
    void stopAll() override;

private:
    // The sink and what it plays; shared with the tasks, so a task that hangs past this object's
    // end still has them.
    class Sink;
    std::shared_ptr<Sink> m_sink;
    AnsweringThread m_thread; // ends before m_sink is let go
};

} // namespace vox
