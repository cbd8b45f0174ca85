/*
 * Encodes a list of sound files on several threads and hands the results back in the caller's
 * order. EncodeAll reduces the paths to distinct ones, starts workers on a shared queue and
 * reports progress from its own thread while they run. The workers claim files through an atomic
 * counter, and the mutex guards the count of finished files, which the waiting thread watches. The
 * results are taken once the workers have been joined.
 */
#include "editor/image/parallelencoder.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vox {
namespace {

// Never lets an exception leave a worker thread: a throwing encoder counts as a failed converter.
EncodeResult EncodeGuarded(SoundEncoder &encoder, const std::string &path)
{
    try {
        return encoder.encodeInMemory(path);
    } catch (...) {
        return {EncodeResult::Status::ConverterFailed, path + ".rbf", {}, {}};
    }
}

class EncodeQueue
{
public:
    // Without `reportEach` the waiting thread is woken once, when every file is done.
    EncodeQueue(SoundEncoder &encoder, const std::vector<std::string> &paths, bool reportEach,
                const std::atomic<bool> *cancel)
        : m_encoder(encoder), m_paths(paths), m_results(paths.size()), m_reportEach(reportEach), m_cancel(cancel)
    {
    }

    void work()
    {
        // The atomic increment gives each index to one thread, so results go to separate,
        // preallocated elements without the lock. A cancelled file still gets a result and counts
        // as done, or the waiting thread would not reach its total.
        for (std::size_t index = m_next++; index < m_paths.size(); index = m_next++) {
            if (m_cancel && m_cancel->load())
                m_results[index] = {EncodeResult::Status::Cancelled, {}, VOX_TEXT("CoreTexts", "cancelled"), {}};
            else
                m_results[index] = EncodeGuarded(m_encoder, m_paths[index]);
            std::lock_guard lock(m_mutex);
            ++m_done;
            if (m_reportEach || m_done == static_cast<int>(m_paths.size()))
                m_changed.notify_one();
        }
    }

    // Reports progress on the calling thread until every file is done.
    void waitReporting(const ParallelEncoder::Progress &progress)
    {
        const int total = static_cast<int>(m_paths.size());
        // Starting at -1 lets the first pass through at once, so an empty list ends after one
        // report of 0 of 0. Reports can skip values: when three files finish during one callback,
        // 2 is followed by 5.
        int reported = -1;
        std::unique_lock lock(m_mutex);
        while (reported < total) {
            m_changed.wait(lock, [&] { return m_done != reported; });
            reported = m_done;
            if (progress) {
                // The callback runs unlocked, or a slow one would hold up the workers at ++m_done.
                lock.unlock();
                progress(reported, total);
                lock.lock();
            }
        }
    }

    std::vector<EncodeResult> takeResults() { return std::move(m_results); }

private:
    SoundEncoder &m_encoder;
    const std::vector<std::string> &m_paths;
    std::vector<EncodeResult> m_results;
    const bool m_reportEach;
    const std::atomic<bool> *m_cancel;
    std::atomic<std::size_t> m_next{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_done = 0;
};

} // namespace

int ParallelEncoder::DefaultJobs()
{
    // hardware_concurrency may answer 0 when the number is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<EncodeResult> ParallelEncoder::EncodeAll(SoundEncoder &encoder, const std::vector<std::string> &paths,
                                                     int jobs, const Progress &progress, const std::atomic<bool> *cancel)
{
    std::vector<std::string> distinct;
    std::unordered_map<std::string, std::size_t> indexOfPath;
    for (const std::string &path : paths) {
        // For a, b, a the third insertion fails, leaving distinct as a, b and the results to be
        // read back at 0, 1, 0.
        if (indexOfPath.try_emplace(path, distinct.size()).second)
            distinct.push_back(path);
    }

    EncodeQueue queue(encoder, distinct, static_cast<bool>(progress), cancel);
    // 8 jobs for 3 files start 3 threads, and 0 jobs start 1. The inner max keeps the upper bound
    // at 1 for an empty list, since clamp needs its bounds in order.
    const auto threadCount = static_cast<std::size_t>(std::clamp<int>(jobs, 1, std::max<int>(1, static_cast<int>(distinct.size()))));
    std::vector<std::jthread> workers;
    for (std::size_t i = 0; i < threadCount; ++i)
        workers.emplace_back([&queue] { queue.work(); });
    queue.waitReporting(progress);
    // Joins the threads: a worker can still be inside work(), holding the mutex, when the count
    // reaches the total.
    workers.clear();

    const std::vector<EncodeResult> distinctResults = queue.takeResults();
    std::vector<EncodeResult> results;
    results.reserve(paths.size());
    for (const std::string &path : paths)
        results.push_back(distinctResults[indexOfPath.at(path)]);
    return results;
}

} // namespace vox
