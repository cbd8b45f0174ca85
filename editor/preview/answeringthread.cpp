#include "editor/preview/answeringthread.h"

#include "common/qt/postcall.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <thread>

namespace vox {

struct AnsweringThread::Loop
{
    QThread thread;
    QObject context; // goes before the thread, which has ended by then
};

AnsweringThread::AnsweringThread(const char *name, std::chrono::milliseconds answerTime)
    : m_loop(new Loop), m_answerTime(answerTime)
{
    m_loop->thread.setObjectName(name);
    m_loop->context.moveToThread(&m_loop->thread);
    m_loop->thread.start();
}

AnsweringThread::~AnsweringThread()
{
    // Quitting through the queue lets the tasks posted before it run first; its answer says they have.
    const std::shared_future<void> quit = postAnswered([] { QThread::currentThread()->quit(); });
    if (!lateTaskRuns() && quit.wait_for(m_answerTime) == std::future_status::ready
        && m_loop->thread.wait(QDeadlineTimer(m_answerTime))) {
        delete m_loop;
        return;
    }
    // A task still holds the thread: a helper ends the loop once that task returns.
    std::thread([loop = m_loop] {
        loop->thread.wait();
        delete loop;
    }).detach();
}

bool AnsweringThread::run(std::function<void()> task)
{
    if (lateTaskRuns())
        return false;
    const std::shared_future<void> finished = postAnswered(std::move(task));
    if (finished.wait_for(m_answerTime) == std::future_status::ready)
        return true;
    // The task's own future says when it ends: nothing the task does can race with this.
    std::lock_guard lock(m_lock);
    m_lateTask = finished;
    return false;
}

std::shared_future<void> AnsweringThread::postAnswered(std::function<void()> task)
{
    auto done = std::make_shared<std::promise<void>>();
    std::shared_future<void> finished = done->get_future().share();
    post([task = std::move(task), done] {
        task();
        done->set_value();
    });
    return finished;
}

void AnsweringThread::post(std::function<void()> task)
{
    PostCall(&m_loop->context, std::move(task));
}

QObject *AnsweringThread::context() const
{
    return &m_loop->context;
}

bool AnsweringThread::lateTaskRuns()
{
    std::lock_guard lock(m_lock);
    return m_lateTask.valid() && m_lateTask.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

} // namespace vox
