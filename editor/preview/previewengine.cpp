#include "editor/preview/previewengine.h"

#include "common/soundlength.h"
#include "editor/preview/previewwindow.h"
#include "editor/preview/soundoutput.h"
#include "editor/project/programtexts.h"

#include <algorithm>
#include <limits>

namespace vox {

namespace {

using namespace std::chrono_literals;

constexpr auto kPollInterval = 10ms;      // how often a worker looks at the channel
constexpr auto kPlayingStep = 100ms;      // the bar steps once per 100 ms of sound…
constexpr int kSilenceStepMs = 120;       // …and once per 120 ms of silence
constexpr auto kShortBarStep = 1ms;
constexpr int kShortBarEnd = 10;

Text NoSoundPlayed(const Text &reason)
{
    //: %1 is why
    return VOX_TEXT("CoreTexts", "No sound can be played: %1").arg(reason);
}

} // namespace

PreviewEngine::PreviewEngine(SoundOutput &output, PreviewWindow &window, PreviewClock &clock,
                             SoundReader &encodedReader)
    : m_output(output), m_window(window), m_clock(clock), m_encodedReader(encodedReader), m_progress(window),
      m_silencedUntilMs(std::numeric_limits<long long>::min())
{
}

PreviewEngine::~PreviewEngine()
{
    for (Worker &worker : m_workers)
        worker.thread.request_stop();
    m_workers.clear(); // joins
    m_output.stopAll();
}

// --- Commands, on the window thread ------------------------------------------------------------

void PreviewEngine::PreviewLibrarySound(std::optional<CSound> selected, PreviewMode mode)
{
    if (!acceptPlay())
        return;
    startWorker([this, selected = std::move(selected), command = commandFor(mode)](std::stop_token stop) mutable {
        runLibraryPreview(selected, command, stop);
    });
}

void PreviewEngine::PreviewPlaylist(const CSoundList &playlist, std::optional<int> firstSelectedRow, PreviewMode mode)
{
    if (!acceptPlay())
        return;
    m_window.setEditingEnabled(false);
    playlistFinished = false;
    // The worker plays its own copy: editing the playlist meanwhile cannot pull entries from under it.
    startWorker([this, playlist, firstSelectedRow, command = commandFor(mode)](std::stop_token stop) mutable {
        runPlaylistPreview(playlist, firstSelectedRow, command, stop);
    });
}

void PreviewEngine::PreviewMadeSound(std::function<ReadSound()> make)
{
    if (!acceptPlay())
        return;
    startWorker([this, make = std::move(make), command = commandFor(PreviewMode::AsRecorded)](
                    std::stop_token stop) mutable { runMadeSound(make, command, stop); });
}

void PreviewEngine::StopPreview()
{
    stopRequested = true;
    m_window.setEditingEnabled(true);
    // The guard first, then the count, then silence: a worker that is starting a sound right now
    // sees one of them (see startOnChannel).
    m_silencedUntilMs = (m_clock.now() + kStopGuard).count();
    ++m_stopCount;
    m_output.stopAll();
}

void PreviewEngine::TimerTick()
{
    if (m_output.isPlaying()) {
        idleTicks = 0;
        return;
    }
    int ticks = idleTicks;
    if (ticks == kIdleTicksToAccept && playlistFinished)
        m_window.setEditingEnabled(true);
    // A worker may set the count meanwhile; its value wins.
    if (ticks < kIdleTicksToAccept)
        idleTicks.compare_exchange_strong(ticks, ticks + 1);
}

bool PreviewEngine::acceptPlay()
{
    if (!acceptsPlay())
        return false;
    // Each accepted command opens the output again and reads its files afresh.
    soundSystemReady = false;
    sampleCache.clear();
    joinFinishedWorkers();
    return true;
}

PreviewEngine::PlayCommand PreviewEngine::commandFor(PreviewMode mode)
{
    return PlayCommand{mode == PreviewMode::AsEncoded ? &m_encodedReader : &m_wavReader};
}

void PreviewEngine::startWorker(std::function<void(std::stop_token)> work)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread = m_clock.startThread([work = std::move(work), done](std::stop_token stop) {
        work(stop);
        *done = true;
    });
    m_workers.push_back({std::move(done), std::move(thread)});
}

void PreviewEngine::joinFinishedWorkers()
{
    m_workers.remove_if([](const Worker &worker) { return worker.done->load(); });
}

// --- Workers -------------------------------------------------------------------------------------

void PreviewEngine::runLibraryPreview(const std::optional<CSound> &selected, PlayCommand &command,
                                      std::stop_token stop)
{
    m_progress.setPosition(0);
    if (!selected) {
        m_window.previewMessages().showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "Pls select a sound to play"),
                                               MessageIcon::Warning);
        return;
    }
    m_progress.setRange(0, selected->lengthMs / 100 + 1);
    PlaySoundFile(selected->path, command);
    WaitWhilePlaying(stop);
}

void PreviewEngine::runMadeSound(const std::function<ReadSound()> &make, PlayCommand &command,
                                 std::stop_token stop)
{
    m_progress.setPosition(0);
    const ReadSound sound = make();
    if (!sound.audio) {
        report(command, sound.error);
        return;
    }
    const long long lengthMs = SoundLengthMs(sound.audio->samples.size(), sound.audio->sampleRate);
    m_progress.setRange(0, static_cast<int>(std::min<long long>(lengthMs / 100 + 1, std::numeric_limits<int>::max())));
    if (openOutput(command))
        startOnChannel(sound.audio, command);
    WaitWhilePlaying(stop);
}

void PreviewEngine::runPlaylistPreview(const CSoundList &playlist, std::optional<int> firstRow,
                                       PlayCommand &command, std::stop_token stop)
{
    const int first = firstRow.value_or(-1);
    const bool rowInPlaylist = playlist.entryAt(first) != nullptr;
    long long totalMs = 0;
    for (int index = first; rowInPlaylist && index < playlist.count(); ++index)
        totalMs += playlist.entryAt(index)->lengthMs;
    totalMs = std::clamp(totalMs, 1LL, static_cast<long long>(std::numeric_limits<int>::max()));
    m_progress.setRange(0, static_cast<int>(totalMs / 100));
    m_progress.setPosition(0);

    if (!rowInPlaylist) {
        runShortBar(stop);
    } else {
        for (int index = first; index < playlist.count(); ++index)
            if (!playEntry(playlist, index, command, stop))
                return; // stopped: the preview has not run to its end
    }
    // The last entry may have played nothing (a silence, a file that failed): count the silent
    // ticks from now, so that editing comes back once the channel has been quiet for ten.
    int inPlaylist = kIdleTicksInPlaylist;
    idleTicks.compare_exchange_strong(inPlaylist, 0);
    playlistFinished = true;
}

bool PreviewEngine::playEntry(const CSoundList &playlist, int index, PlayCommand &command, std::stop_token stop)
{
    idleTicks = kIdleTicksInPlaylist;
    const CSound &entry = *playlist.entryAt(index);
    if (entry.isSound()) {
        PlaySoundFile(entry.path, command);
        // While this one plays, make the next one ready, so that it follows without a gap.
        if (const CSound *next = playlist.entryAt(index + 1); next && next->isSound())
            sampleCache.get(next->path, *command.reader);
    } else if (!playSilence(entry.lengthMs, stop)) {
        return false;
    }
    WaitWhilePlaying(stop);
    return !stop.stop_requested();
}

bool PreviewEngine::playSilence(int lengthMs, std::stop_token stop)
{
    stopRequested = false;
    const int upper = m_progress.upper();
    const Milliseconds start = m_clock.now();
    for (int t = 0; t < lengthMs; t += 10) {
        // Wait to a deadline, so that a long silence keeps its length.
        const Milliseconds wakeTime = start + Milliseconds(t + 10);
        if (!m_clock.sleepFor(std::max(wakeTime - m_clock.now(), Milliseconds(0)), stop))
            return false;
        if (t % kSilenceStepMs == 0)
            m_progress.stepBelow(upper);
        if (stopRequested)
            return false;
    }
    return true;
}

void PreviewEngine::runShortBar(std::stop_token stop)
{
    m_progress.setRange(0, kShortBarEnd);
    m_progress.setPosition(0);
    while (m_progress.stepBelow(kShortBarEnd))
        if (!m_clock.sleepFor(kShortBarStep, stop))
            return;
}

void PreviewEngine::PlaySoundFile(const std::string &path, PlayCommand &command)
{
    if (!openOutput(command))
        return;
    const ReadSound sound = sampleCache.get(path, *command.reader);
    if (!sound.audio) {
        report(command, sound.error);
        return;
    }
    startOnChannel(sound.audio, command);
}

// Opens the output once per accepted Play command.
bool PreviewEngine::openOutput(PlayCommand &command)
{
    if (soundSystemReady)
        return true;
    Text error;
    if (!m_output.open(error)) {
        report(command, NoSoundPlayed(error));
        return false;
    }
    soundSystemReady = true;
    return true;
}

void PreviewEngine::startOnChannel(std::shared_ptr<const WavAudio> audio, PlayCommand &command)
{
    const unsigned stopsBefore = m_stopCount;
    if (m_clock.now().count() < m_silencedUntilMs)
        return; // a stop was just asked for: this sound is silenced at once
    Text error;
    if (!m_output.play(std::move(audio), error)) {
        report(command, NoSoundPlayed(error));
        return;
    }
    if (m_stopCount != stopsBefore)
        m_output.stopAll(); // a stop came while the sound was starting
}

void PreviewEngine::WaitWhilePlaying(std::stop_token stop)
{
    const int upper = m_progress.upper();
    Milliseconds nextStep = m_clock.now();
    while (m_output.isPlaying()) {
        if (m_clock.now() >= nextStep) {
            m_progress.stepBelow(upper);
            nextStep += kPlayingStep;
        }
        if (!m_clock.sleepFor(kPollInterval, stop))
            return;
    }
}

void PreviewEngine::report(PlayCommand &command, const Text &text)
{
    if (command.reported)
        return;
    command.reported = true;
    m_window.previewMessages().showMessage(kProgramTitle, text, MessageIcon::Error);
}

} // namespace vox
