#include "editor/preview/qtsoundoutput.h"

#include "common/qt/postcall.h"
#include "common/qt/unrecordedqtcalls.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <atomic>

namespace vox {

namespace {

Text NoAnswer()
{
    return VOX_TEXT("CoreTexts", "the sound server does not answer");
}

Text NoDevice()
{
    return VOX_TEXT("CoreTexts", "no sound output device was found");
}

// Whatever a task reports back; shared, because a late task outlives the call that posted it.
struct Answer
{
    bool ok = false;
    Text error;
};

// Qt Multimedia fills its list of devices on the sound server client's thread and hands it over
// under a lock of its own, which ThreadSanitizer cannot see: the devices are looked up, and the
// streams that use them started and ended, only in scopes it does not record.
bool HasOutputDevice()
{
    const UnrecordedQtCalls deviceList;
    return !QMediaDevices::defaultAudioOutput().isNull();
}

// A sink on the default output device for `format`; null with the reason in `error`.
std::unique_ptr<QAudioSink> OpenDefaultOutput(const QAudioFormat &format, Text &error)
{
    bool found = false;
    std::unique_ptr<QAudioSink> sink;
    {
        const UnrecordedQtCalls deviceList;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        found = !device.isNull();
        if (found && device.isFormatSupported(format))
            sink = std::make_unique<QAudioSink>(device, format);
    }
    if (!found)
        error = NoDevice();
    else if (!sink)
        //: %1 is a sample rate
        error = VOX_TEXT("CoreTexts", "the sound output device cannot play %1 Hz mono sound").arg(format.sampleRate());
    return sink;
}

} // namespace

// Everything but the flags belongs to the sound thread.
class QtSoundOutput::Sink : public std::enable_shared_from_this<Sink>
{
public:
    explicit Sink(QObject *context) : m_context(context) {}

    void start(std::shared_ptr<const WavAudio> audio, Text &error);
    void stop();
    bool isPlaying() const
    {
        return m_playing && std::chrono::steady_clock::now().time_since_epoch().count() < m_playingUntil;
    }
    void silence() { m_playing = false; }

private:
    QObject *m_context; // the sound thread's
    std::atomic<bool> m_playing{false};
    std::atomic<std::chrono::steady_clock::rep> m_playingUntil{0}; // the latest end of the sound
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QBuffer> m_buffer;
    std::shared_ptr<const WavAudio> m_audio; // the samples m_buffer reads, kept while they play
    unsigned m_sinkNumber = 0;
};

QtSoundOutput::QtSoundOutput() : m_thread("preview sound", kAnswerTime)
{
    m_sink = std::make_shared<Sink>(m_thread.context());
}

QtSoundOutput::~QtSoundOutput()
{
    // The sink and its buffer belong to the sound thread: let it end them before the thread ends.
    m_thread.post([sink = m_sink] { sink->stop(); });
}

bool QtSoundOutput::open(Text &error)
{
    auto answer = std::make_shared<Answer>();
    const bool answered = m_thread.run([answer] {
        answer->ok = HasOutputDevice();
        if (!answer->ok)
            answer->error = NoDevice();
    });
    error = answered ? answer->error : NoAnswer();
    return answered && answer->ok;
}

bool QtSoundOutput::play(std::shared_ptr<const WavAudio> audio, Text &error)
{
    auto answer = std::make_shared<Answer>();
    const bool answered = m_thread.run([sink = m_sink, answer, audio = std::move(audio)]() mutable {
        sink->start(std::move(audio), answer->error);
        answer->ok = answer->error.empty();
    });
    error = answered ? answer->error : NoAnswer();
    return answered && answer->ok;
}

bool QtSoundOutput::isPlaying() const
{
    return m_sink->isPlaying();
}

void QtSoundOutput::stopAll()
{
    // Silent at once for whoever asks; the sink itself stops on the sound thread, before any
    // sound that is started later.
    m_sink->silence();
    m_thread.post([sink = m_sink] { sink->stop(); });
}

void QtSoundOutput::Sink::start(std::shared_ptr<const WavAudio> audio, Text &error)
{
    stop();
    QAudioFormat format;
    format.setSampleRate(audio->sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    std::unique_ptr<QAudioSink> sink = OpenDefaultOutput(format, error);
    if (!sink)
        return;
    m_audio = std::move(audio);
    // The buffer reads the samples where they are, no copy.
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->setData(QByteArray::fromRawData(reinterpret_cast<const char *>(m_audio->samples.data()),
                                              static_cast<qsizetype>(m_audio->samples.size() * sizeof(std::int16_t))));
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = std::move(sink);
    const unsigned number = ++m_sinkNumber;
    QObject::connect(m_sink.get(), &QAudioSink::stateChanged, m_context, [this, number](QAudio::State state) {
        // Idle: the device has played every sample. The sink goes once this signal is over.
        if (number == m_sinkNumber && state != QAudio::ActiveState) {
            m_playing = false;
            PostCall(m_context, [self = shared_from_this(), number] {
                if (number == self->m_sinkNumber)
                    self->stop();
            });
        }
    });
    // A server that stops taking samples must not hold a preview for ever.
    const auto length = std::chrono::microseconds(format.durationForBytes(m_buffer->size()));
    m_playingUntil = (std::chrono::steady_clock::now() + length + kDrainAllowance).time_since_epoch().count();
    m_playing = true;
    QAudio::Error failure = QAudio::NoError;
    {
        const UnrecordedQtCalls serverStream; // the stream takes its device from the device list
        m_sink->start(m_buffer.get());
        failure = m_sink->error();
    }
    if (failure != QAudio::NoError) {
        error = VOX_TEXT("CoreTexts", "the sound output device cannot be opened");
        stop();
    }
}

void QtSoundOutput::Sink::stop()
{
    m_playing = false;
    ++m_sinkNumber;
    if (std::unique_ptr<QAudioSink> sink = std::move(m_sink)) {
        const UnrecordedQtCalls serverStream;
        sink->stop();
        sink.reset();
    }
    m_buffer.reset();
    m_audio.reset();
}

} // namespace vox
