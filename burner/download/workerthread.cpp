#include "burner/download/workerthread.h"

#include <QEventLoop>

namespace qb {

WorkerThread::WorkerThread(QObject *parent) : QObject(parent)
{
}

WorkerThread::~WorkerThread()
{
    // Joined before QObject's destructor drops the events still queued for this object.
    if (m_thread.joinable())
        m_thread.join();
}

void WorkerThread::start(std::function<void()> work)
{
    if (m_thread.joinable())
        m_thread.join(); // the previous worker has ended: its end was posted
    m_running = true;
    m_thread = std::thread([this, work = std::move(work)] {
        work();
        QMetaObject::invokeMethod(this, &WorkerThread::workEnded, Qt::QueuedConnection);
    });
}

void WorkerThread::workEnded()
{
    m_thread.join();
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

} // namespace qb
