#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

namespace qb {

// One worker at a time on its own thread, for a window. The end of the work reaches the
// window as the finished() signal on the window's thread; the window never blocks on the
// worker except in waitWithEvents, which keeps the window repainting meanwhile.
class WorkerThread : public QObject
{
    Q_OBJECT
public:
    explicit WorkerThread(QObject *parent = nullptr);
    // Waits for a worker still running: everything it posted must be sent before the window goes.
    ~WorkerThread() override;

    void start(std::function<void()> work);
    bool isRunning() const { return m_running; }

    // Handles the window's events until the worker has ended.
    void waitWithEvents();

signals:
    void finished();

private:
    void workEnded();

    std::thread m_thread;
    bool m_running = false; // window thread only
};

} // namespace qb
