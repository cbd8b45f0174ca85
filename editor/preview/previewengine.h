#pragma once

#include "editor/preview/previewclock.h"
#include "editor/preview/previewprogress.h"
#include "editor/preview/soundcache.h"
#include "editor/preview/wavsoundreader.h"
#include "editor/project/csoundlist.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace vox {

class PreviewWindow;
class SoundOutput;

// How a preview plays its sounds: as the library's files are, or as the module will play them
// (encoded in the chip's speech format and decoded again).
enum class PreviewMode { AsRecorded, AsEncoded };

// Hearing a project before compiling it: one library sound, or the current playlist from the
// selected entry to its end with its silences timed, while the window's progress bar runs.
//
// The commands and TimerTick run on the window thread and never wait for sound. Each accepted
// Play command plays on a worker thread of its own; workers reach the window only through
// PreviewWindow, which posts to the window thread.
class PreviewEngine
{
public:
    using Milliseconds = PreviewClock::Milliseconds;

    // The window calls TimerTick this often.
    static constexpr Milliseconds kTimerInterval{30};
    // After a stop, every sound that starts within this time is silenced at once.
    static constexpr Milliseconds kStopGuard{1280};

    // `encodedReader` makes the sounds of PreviewMode::AsEncoded. The output, window, clock and
    // reader must outlive the engine.
    PreviewEngine(SoundOutput &output, PreviewWindow &window, PreviewClock &clock, SoundReader &encodedReader);
    // Stops every worker and waits for it.
    ~PreviewEngine();
    PreviewEngine(const PreviewEngine &) = delete;
    PreviewEngine &operator=(const PreviewEngine &) = delete;

    // The library Play command; `selected` is the library entry of the first selected row.
    void PreviewLibrarySound(std::optional<CSound> selected, PreviewMode mode = PreviewMode::AsRecorded);
    // The playlist Play command: plays a copy of `playlist` (the current equation's) from
    // `firstSelectedRow` to its end.
    void PreviewPlaylist(const CSoundList &playlist, std::optional<int> firstSelectedRow,
                         PreviewMode mode = PreviewMode::AsRecorded);
    // Plays a sound that `make` makes on the worker (the current equation as the compiled image
    // plays it) the way a library sound plays: the bar runs and editing stays enabled. A sound
    // that cannot be made is told with its error.
    void PreviewMadeSound(std::function<ReadSound()> make);
    // Escape in either list.
    void StopPreview();
    // The window's preview timer, every kTimerInterval.
    void TimerTick();

    // Whether a Play command would be accepted now: the channel has been silent for ten ticks,
    // or a playlist preview is between or inside its entries.
    bool acceptsPlay() const { return idleTicks >= kIdleTicksToAccept; }

private:
    static constexpr int kIdleTicksToAccept = 10;
    static constexpr int kIdleTicksInPlaylist = 11;

    // One accepted Play command, as its worker sees it.
    struct PlayCommand
    {
        SoundReader *reader = nullptr;
        bool reported = false; // a failure has been told; one message per command is enough
    };

    struct Worker
    {
        std::shared_ptr<std::atomic<bool>> done;
        std::jthread thread;
    };

    bool acceptPlay();
    PlayCommand commandFor(PreviewMode mode);
    void startWorker(std::function<void(std::stop_token)> work);
    void joinFinishedWorkers();

    void runLibraryPreview(const std::optional<CSound> &selected, PlayCommand &command, std::stop_token stop);
    void runPlaylistPreview(const CSoundList &playlist, std::optional<int> firstRow, PlayCommand &command,
                            std::stop_token stop);
    bool playEntry(const CSoundList &playlist, int index, PlayCommand &command, std::stop_token stop);
    bool playSilence(int lengthMs, std::stop_token stop);
    void runShortBar(std::stop_token stop);
    void runMadeSound(const std::function<ReadSound()> &make, PlayCommand &command, std::stop_token stop);

    void PlaySoundFile(const std::string &path, PlayCommand &command);
    bool openOutput(PlayCommand &command);
    void startOnChannel(std::shared_ptr<const WavAudio> audio, PlayCommand &command);
    void WaitWhilePlaying(std::stop_token stop);
    void report(PlayCommand &command, const Text &text);

    SoundOutput &m_output;
    PreviewWindow &m_window;
    PreviewClock &m_clock;
    SoundReader &m_encodedReader;
    WavSoundReader m_wavReader;
    PreviewProgress m_progress;

    // The preview state shared by the window thread and the workers.
    std::atomic<bool> soundSystemReady{false}; // the output has been opened since the last Play
    SoundCache sampleCache;                    // the sounds read since the last Play
    std::atomic<int> idleTicks{0};             // ticks since the channel last played, up to 10
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> playlistFinished{false};
    std::atomic<long long> m_silencedUntilMs;  // the end of the latest stop's guard time
    std::atomic<unsigned> m_stopCount{0};

    std::list<Worker> m_workers; // the window thread's alone
};

} // namespace vox
