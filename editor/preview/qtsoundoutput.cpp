#include "editor/preview/qtsoundoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <future>

namespace vox {

namespace {

constexpr const char *kNoAnswer = "the sound server does not answer";

// Whatever a task reports back; shared, because a late task outlives the call that posted it.
struct Answer
{
    bool ok = false;
    std::string error;
};

} // namespace

QtSoundOutput::QtSoundOutput() : m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName("preview sound");
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

QtSoundOutput::~QtSoundOutput()
{
    // The sink and its buffer belong to the sound thread: let it end them, then end the thread.
    runOnSoundThread([this] { stopSink(); });
    m_thread.quit();
    m_thread.wait();
}

bool QtSoundOutput::runOnSoundThread(std::function<void()> task)
{
    if (m_busy)
        return false; // the last task still hangs: do not queue more behind it
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> answered = finished->get_future();
    QMetaObject::invokeMethod(m_context.get(), [this, task = std::move(task), finished] {
        task();
        finished->set_value();
        m_busy = false;
    }, Qt::QueuedConnection);
    if (answered.wait_for(kAnswerTime) == std::future_status::ready)
        return true;
    m_busy = true;
    return false;
}

bool QtSoundOutput::open(std::string &error)
{
    auto answer = std::make_shared<Answer>();
    const bool answered = runOnSoundThread([answer] {
        answer->ok = !QMediaDevices::defaultAudioOutput().isNull();
        if (!answer->ok)
            answer->error = "no sound output device was found";
    });
    error = answered ? answer->error : kNoAnswer;
    return answered && answer->ok;
}

bool QtSoundOutput::play(std::shared_ptr<const WavAudio> audio, std::string &error)
{
    auto answer = std::make_shared<Answer>();
    const bool answered = runOnSoundThread([this, answer, audio = std::move(audio)]() mutable {
        startSink(std::move(audio), answer->error);
        answer->ok = answer->error.empty();
    });
    error = answered ? answer->error : kNoAnswer;
    return answered && answer->ok;
}

bool QtSoundOutput::isPlaying() const
{
    return m_playing && std::chrono::steady_clock::now().time_since_epoch().count() < m_playingUntil;
}

void QtSoundOutput::stopAll()
{
    // Silent at once for whoever asks; the sink itself stops on the sound thread, before any
    // sound that is started later.
    m_playing = false;
    QMetaObject::invokeMethod(m_context.get(), [this] { stopSink(); }, Qt::QueuedConnection);
}

void QtSoundOutput::startSink(std::shared_ptr<const WavAudio> audio, std::string &error)
{
    stopSink();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        error = "no sound output device was found";
        return;
    }
    QAudioFormat format;
    format.setSampleRate(audio->sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        error = "the sound output device cannot play " + std::to_string(audio->sampleRate) + " Hz mono sound";
        return;
    }
    m_audio = std::move(audio);
    // The buffer reads the samples where they are, no copy.
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->setData(QByteArray::fromRawData(reinterpret_cast<const char *>(m_audio->samples.data()),
                                              static_cast<qsizetype>(m_audio->samples.size() * sizeof(std::int16_t))));
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    const unsigned number = ++m_sinkNumber;
    QObject::connect(m_sink.get(), &QAudioSink::stateChanged, m_context.get(), [this, number](QAudio::State state) {
        // Idle: the device has played every sample. The sink goes once this signal is over.
        if (number == m_sinkNumber && state != QAudio::ActiveState) {
            m_playing = false;
            QMetaObject::invokeMethod(m_context.get(), [this, number] {
                if (number == m_sinkNumber)
                    stopSink();
            }, Qt::QueuedConnection);
        }
    });
    // A server that stops taking samples must not hold a preview for ever.
    const auto length = std::chrono::microseconds(format.durationForBytes(m_buffer->size()));
    m_playingUntil = (std::chrono::steady_clock::now() + length + kDrainAllowance).time_since_epoch().count();
    m_playing = true;
    m_sink->start(m_buffer.get());
    if (m_sink->error() != QAudio::NoError) {
        error = "the sound output device cannot be opened";
        stopSink();
    }
}

void QtSoundOutput::stopSink()
{
    m_playing = false;
    ++m_sinkNumber;
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_buffer.reset();
    m_audio.reset();
}

} // namespace vox
