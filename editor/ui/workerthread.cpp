/*
 * Runs a piece of work on a std::thread and returns to the object's own thread through a queued
 * call to workDone, which joins the thread and announces the end.
 */
#include "editor/ui/workerthread.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace vox {

void LowerThisThreadsPriority()
{
#ifdef __linux__
    // Linux keeps the nice value per thread, so the thread id lowers this thread alone.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

WorkerThread::WorkerThread(QObject *parent)
    : QObject(parent)
{
}

WorkerThread::~WorkerThread()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool WorkerThread::start(std::function<void()> work)
{
    if (m_running)
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_running = true;
    m_thread = std::thread([this, work = std::move(work)] {
        LowerThisThreadsPriority();
        work();
        QMetaObject::invokeMethod(this, &WorkerThread::workDone, Qt::QueuedConnection);
    });
    return true;
}

void WorkerThread::workDone()
{
    m_thread.join();
    // Cleared before the signal, so a slot connected to finished can start the next work at once.
    m_running = false;
    emit finished();
}

} // namespace vox
