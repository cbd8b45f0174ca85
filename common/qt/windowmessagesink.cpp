#include "common/qt/windowmessagesink.h"

#include "common/qt/postcall.h"

namespace vox {

WindowMessageSink::WindowMessageSink(Show show, QObject *parent)
    : QObject(parent)
    , m_show(std::move(show))
{
}

WindowMessageSink::WindowMessageSink(MessageSink &port, QObject *parent)
    : WindowMessageSink([&port](const Message &message) { port.showMessage(message.caption, message.text, message.icon); },
                        parent)
{
}

void WindowMessageSink::showMessage(const Text &caption, const Text &text, MessageIcon icon)
{
    {
        std::lock_guard lock(m_mutex);
        m_waiting.push_back({caption, text, icon});
    }
    PostCall(this, [this] { showWaiting(); });
}

void WindowMessageSink::showNow(const Text &caption, const Text &text, MessageIcon icon)
{
    {
        std::lock_guard lock(m_mutex);
        m_waiting.push_back({caption, text, icon});
    }
    showWaiting();
}

bool WindowMessageSink::isIdle() const
{
    std::lock_guard lock(m_mutex);
    return m_waiting.empty() && !m_showing;
}

// Showing a box runs a nested event loop, where the next queued call lands: it returns at once,
// and the outer call shows the message once the box before it has closed.
void WindowMessageSink::showWaiting()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_showing)
            return;
        m_showing = true;
    }
    for (;;) {
        Message message;
        {
            std::lock_guard lock(m_mutex);
            if (m_waiting.empty()) {
                m_showing = false;
                break;
            }
            message = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        m_show(message);
    }
    emit drained();
}

} // namespace vox
