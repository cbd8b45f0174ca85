/*
 * Queues each message on the window's thread with copies of its caption and text.
 */
#include "burner/download/postedmessagesink.h"

#include <QMetaObject>

namespace qb {

PostedMessageSink::PostedMessageSink(QObject *window, vox::MessageSink &port) : m_window(window), m_port(port)
{
}

void PostedMessageSink::showMessage(const vox::Text &caption, const vox::Text &text, vox::MessageIcon icon)
{
    // Bound to the port itself, so the queued call does not go through this sink.
    vox::MessageSink &port = m_port;
    QMetaObject::invokeMethod(m_window, [&port, caption, text, icon] { port.showMessage(caption, text, icon); },
                              Qt::QueuedConnection);
}

} // namespace qb
