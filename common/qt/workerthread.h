#pragma once

#include <QObject>

#include <functional>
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

signals:
    // On the window thread, after the work has returned.
    void finished();

private:
    void workDone();

    bool m_running = false; // window thread only
    std::thread m_thread;
};

// Lowers the calling thread's priority, so that long work yields to the window thread when the
// processor is busy; the threads it starts inherit this.
void LowerThisThreadsPriority();

} // namespace vox
