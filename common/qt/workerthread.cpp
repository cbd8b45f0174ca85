#include "common/qt/workerthread.h"

#include "common/qt/postcall.h"

#include <QEventLoop>
#include <QTimer>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace vox {

void LowerThisThreadsPriority()
{
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

WorkerThread::WorkerThread(QObject *parent)
    : QObject(parent)
{
}

WorkerThread::~WorkerThread()
{
    // Joined before QObject's destructor drops the events still queued for this object.
    if (m_thread.joinable())
        m_thread.join();
}

// Until workDone has joined the last thread, start refuses: the window thread never joins a
// worker that is still running.
bool WorkerThread::start(std::function<void()> work)
{
    if (m_running)
        return false;
    m_running = true;
    m_receiver = std::make_shared<Receiver>();
    m_receiver->thread = this;
    m_thread = std::thread([receiver = m_receiver, work = std::move(work)] {
        LowerThisThreadsPriority();
        work();
        std::lock_guard guard(receiver->lock);
        if (WorkerThread *thread = receiver->thread)
            PostCall(thread, [thread] { thread->workDone(); });
    });
    return true;
}

bool WorkerThread::waitWithEvents(std::chrono::milliseconds limit)
{
    if (!m_running)
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(this, &WorkerThread::finished, &loop, &QEventLoop::quit);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(limit);
    loop.exec();
    return !m_running;
}

void WorkerThread::abandon()
{
    if (!m_running)
        return;
    {
        std::lock_guard guard(m_receiver->lock);
        m_receiver->thread = nullptr;
    }
    m_thread.detach();
    m_running = false;
}

void WorkerThread::workDone()
{
    if (!m_thread.joinable())
        return; // abandoned after it had posted this call
    m_thread.join(); // it has posted this call: it is returning
    m_running = false;
    emit finished();
}

void WorkerThread::waitWithEvents()
{
    if (!m_running)
        return;
    QEventLoop loop;
    connect(this, &WorkerThread::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace vox
