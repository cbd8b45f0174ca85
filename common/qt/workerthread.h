#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vox {

// Runs one piece of work at a time on a thread of its own and says on the window thread when it
// has ended. The work must not touch widgets: it reports through queued calls or a message sink.
// The window never blocks on the worker except in waitWithEvents, which keeps it repainting.
class WorkerThread : public QObject
{
    Q_OBJECT

public:
    explicit WorkerThread(QObject *parent = nullptr);
    // Waits for work still running: everything it posted must be sent before the window goes.
    ~WorkerThread() override;

    // False, and nothing started, while work runs: from start until finished() has been sent.
    bool start(std::function<void()> work);
    bool isRunning() const { return m_running; }

    // Handles the window's events until the work has ended.
    void waitWithEvents();
    // The same for at most `limit`: true when the work has ended.
    bool waitWithEvents(std::chrono::milliseconds limit);
    // Lets work that does not end go on by itself: its thread is detached and finished() never
    // comes. What the work uses must outlive this object without it (held by the work itself).
    void abandon();

signals:
    // On the window thread, after the work has returned.
    void finished();

private:
    void workDone();

    // Where the thread says it has ended; cleared when the work is abandoned.
    struct Receiver
    {
        std::mutex lock;
        WorkerThread *thread;
    };

    bool m_running = false; // window thread only
    std::shared_ptr<Receiver> m_receiver;
    std::thread m_thread;
};

// Lowers the calling thread's priority, so that long work yields to the window thread when the
// processor is busy; the threads it starts inherit this.
void LowerThisThreadsPriority();

} // namespace vox
