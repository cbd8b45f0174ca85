#include "common/qt/workerthread.h"

#include "common/qt/postcall.h"

#include <QEventLoop>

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
    m_thread = std::thread([this, work = std::move(work)] {
        LowerThisThreadsPriority();
        work();
        PostCall(this, [this] { workDone(); });
    });
    return true;
}

void WorkerThread::workDone()
{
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
