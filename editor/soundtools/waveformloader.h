#pragma once

#include "editor/soundtools/waveformpicture.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace vox {

// Works out waveform pictures on a thread of its own, so that reading a long sound never holds up
// the window. One request runs at a time, and a newer request supersedes the older ones: one still
// waiting is dropped, and one under way gives no answer. The answers come on the loader's thread.
class WaveformLoader
{
public:
    struct Answers
    {
        // The picture of the sound a load read, or of a picture resized.
        std::function<void(unsigned request, WaveformPicture picture)> picture;
        // Why a load could not read its sound.
        std::function<void(unsigned request, Text error)> failed;
        // The loudness of the sound a load read, after its picture: it takes longest to measure.
        std::function<void(unsigned request, double loudnessLufs)> loudness;
    };

    explicit WaveformLoader(Answers answers);
    ~WaveformLoader(); // drops what waits and waits for the request under way
    WaveformLoader(const WaveformLoader &) = delete;
    WaveformLoader &operator=(const WaveformLoader &) = delete;

    // Each answers the number its answers will carry.
    unsigned load(std::filesystem::path file, int columns);
    // The same picture `columns` wide (no loudness follows).
    unsigned resize(WaveformPicture picture, int columns);
    // Supersedes every request without a new one.
    void cancel();

private:
    struct Request
    {
        unsigned number = 0;
        std::filesystem::path file; // empty for a resize
        WaveformPicture picture;
        int columns = 0;
    };

    unsigned post(Request request);
    void run();
    void work(Request &request);
    bool superseded(unsigned number) const { return number != m_latest.load(); }

    Answers m_answers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Request> m_waiting; // under m_mutex
    bool m_stopping = false;          // under m_mutex
    unsigned m_numbers = 0;           // under m_mutex
    std::atomic<unsigned> m_latest{0};     // the newest request
    std::atomic<unsigned> m_latestLoad{0}; // the newest load or cancel: an older sound's loudness is not wanted
    std::thread m_thread;                  // last: it starts when the members above are ready
};

} // namespace vox
