#pragma once

#include "common/userport.h"

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace vox {

// A MessageSink that any thread may call: each message is queued and shown on the thread this
// object lives on (the window thread), one after the other in the order they came, through
// `show`. The caller never waits: a worker that reports goes on at once.
class WindowMessageSink : public QObject, public MessageSink
{
    Q_OBJECT

public:
    struct Message
    {
        Text caption;
        Text text;
        MessageIcon icon;
    };
    using Show = std::function<void(const Message &)>;

    explicit WindowMessageSink(Show show, QObject *parent = nullptr);
    // Shows each message through `port` (a window's port, which takes calls on the window
    // thread only).
    explicit WindowMessageSink(MessageSink &port, QObject *parent = nullptr);

    void showMessage(const Text &caption, const Text &text, MessageIcon icon) override;

    // On the window thread: shows the message before returning, after those still waiting. Inside
    // the event loop of a box already open it returns at once; the message follows that box.
    void showNow(const Text &caption, const Text &text, MessageIcon icon);

    // True when no message waits and none is being shown.
    bool isIdle() const;

signals:
    // Every message sent so far has been shown.
    void drained();

private:
    void showWaiting();

    Show m_show;
    mutable std::mutex m_mutex;
    std::deque<Message> m_waiting;
    bool m_showing = false; // a message box is open: later messages wait for it
};

} // namespace vox
