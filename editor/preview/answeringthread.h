#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <mutex>

class QObject;

namespace vox {

// A thread with an event loop of its own, for objects that need one (Qt Multimedia's sink), driven
// from threads that have none. A caller waits for its task at most the answer time: a task that
// hangs (a sound server that does not answer) costs one caller that long, and every later call
// fails at once until that task returns.
class AnsweringThread
{
public:
    AnsweringThread(const char *name, std::chrono::milliseconds answerTime);
    // Ends the thread once the tasks posted so far have run, waiting about the answer time at most. A
    // thread held by a task that does not return is left to end by itself: the caller never hangs.
    ~AnsweringThread();
    AnsweringThread(const AnsweringThread &) = delete;
    AnsweringThread &operator=(const AnsweringThread &) = delete;

    // Runs `task` on the thread; false when it has not finished within the answer time, or when an
    // earlier task that outlived its answer time still runs (nothing is queued behind it then).
    bool run(std::function<void()> task);
    // Runs `task` on the thread later, in order with the other tasks, without waiting for it.
    void post(std::function<void()> task);
    // Lives on the thread: the receiver of connections whose slots must run there.
    QObject *context() const;

private:
    bool lateTaskRuns();
    // Posts `task`; the future is ready once it has run.
    std::shared_future<void> postAnswered(std::function<void()> task);

    struct Loop; // the thread and its context object
    Loop *m_loop;
    const std::chrono::milliseconds m_answerTime;
    std::mutex m_lock;
    std::shared_future<void> m_lateTask; // the last task that outlived its answer time
};

} // namespace vox
