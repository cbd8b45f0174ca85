#pragma once

#include <QObject>

#include <functional>
#include <thread>

namespace vox {

// Runs one piece of work at a time on a thread of its own and says on the window thread when it
// has ended. The work must not touch widgets: it reports through queued calls or a message sink.
class WorkerThread : public QObject
{
    Q_OBJECT

public:
    explicit WorkerThread(QObject *parent = nullptr);
    ~WorkerThread() override; // waits for running work

    // False when work runs already.
    bool start(std::function<void()> work);
    bool isRunning() const { return m_running; }

signals:
    // On the window thread, after the work has returned.
    void finished();

private:
    void workDone();

    bool m_running = false;
    std::thread m_thread;
};

// Lowers the calling thread's priority, so that long work yields to the window thread when the
// processor is busy; the threads it starts inherit this.
void LowerThisThreadsPriority();

} // namespace vox
