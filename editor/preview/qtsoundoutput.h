#pragma once

#include "editor/preview/soundoutput.h"

#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QAudioSink;
class QBuffer;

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
    ~QtSoundOutput() override;
    QtSoundOutput(const QtSoundOutput &) = delete;
    QtSoundOutput &operator=(const QtSoundOutput &) = delete;

    bool open(std::string &error) override;
    bool play(std::shared_ptr<const WavAudio> audio, std::string &error) override;
    bool isPlaying() const override;
    void stopAll() override;

private:
    // Runs `task` on the sound thread; false when it has not finished within kAnswerTime.
    bool runOnSoundThread(std::function<void()> task);
    // Sound thread only.
    void startSink(std::shared_ptr<const WavAudio> audio, std::string &error);
    void stopSink();

    QThread m_thread;
    std::unique_ptr<QObject> m_context; // lives on m_thread; tasks are posted to it
    std::atomic<bool> m_playing{false};
    std::atomic<bool> m_busy{false};   // a task outlived its answer time and still runs
    std::atomic<std::chrono::steady_clock::rep> m_playingUntil{0}; // the latest end of the sound

    // The sound thread's alone.
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QBuffer> m_buffer;
    std::shared_ptr<const WavAudio> m_audio; // the samples m_buffer reads, kept while they play
    unsigned m_sinkNumber = 0;
};

} // namespace vox
