/*
 * Runs loads and resizes on one worker thread, fed through a single waiting slot that a newer
 * request overwrites. Callers post a numbered request under the mutex; the worker moves it out,
 * works on it unlocked and checks its number against the atomics before it answers. A load reads
 * the file, answers the picture and then measures loudness, while a resize only recomputes the
 * columns from the samples its picture holds.
 */
#include "editor/soundtools/waveformloader.h"

namespace vox {

WaveformLoader::WaveformLoader(Answers answers)
    : m_answers(std::move(answers))
    , m_thread([this] { run(); })
{
}

WaveformLoader::~WaveformLoader()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_waiting.reset();
        // No request carries this number, so one under way fails its next check and skips the
        // answer, loudness included.
        m_latest = m_latestLoad = ++m_numbers;
    }
    m_wake.notify_one();
    m_thread.join();
}

unsigned WaveformLoader::load(std::filesystem::path file, int columns)
{
    return post({0, std::move(file), {}, columns});
}

unsigned WaveformLoader::resize(WaveformPicture picture, int columns)
{
    return post({0, {}, std::move(picture), columns});
}

void WaveformLoader::cancel()
{
    std::lock_guard lock(m_mutex);
    m_waiting.reset();
    m_latest = m_latestLoad = ++m_numbers;
}

unsigned WaveformLoader::post(Request request)
{
    unsigned number = 0;
    {
        std::lock_guard lock(m_mutex);
        number = request.number = ++m_numbers;
        m_latest = number;
        // A resize leaves m_latestLoad alone: after load 5 and resize 6, the loudness of 5 is
        // still answered.
        if (!request.file.empty())
            m_latestLoad = number;
        m_waiting = std::move(request);
    }
    m_wake.notify_one();
    return number;
}

void WaveformLoader::run()
{
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            // The predicate also catches a request posted before this wait began, whose
            // notification woke nobody.
            m_wake.wait(lock, [this] { return m_stopping || m_waiting; });
            if (m_stopping)
                return;
            request = std::move(*m_waiting);
            m_waiting.reset();
        }
        work(request);
    }
}

void WaveformLoader::work(Request &request)
{
    const unsigned number = request.number;
    if (request.file.empty()) {
        if (!request.picture.sound)
            return;
        request.picture.columns =
            WaveformColumns(request.picture.sound->samples, request.picture.sound->channels, request.columns);
        if (!superseded(number))
            m_answers.picture(number, std::move(request.picture));
        return;
    }
    WaveformPicture picture;
    Text error;
    if (!ReadWaveformPicture(request.file, request.columns, picture, error)) {
        if (!superseded(number))
            m_answers.failed(number, error);
        return;
    }
    // The picture is moved away below, so this reference keeps the samples alive for the loudness.
    const std::shared_ptr<const WaveSamples> sound = picture.sound;
    if (!superseded(number))
        m_answers.picture(number, std::move(picture));
    // A resize of this sound may follow its picture; only another sound makes the loudness moot.
    if (number == m_latestLoad.load())
        m_answers.loudness(number, MeasureLoudness(sound->samples.data(), sound->samples.size() / static_cast<std::size_t>(sound->channels),
                                                   sound->channels, sound->sampleRate));
}

} // namespace vox
