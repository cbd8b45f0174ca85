#pragma once

#include "common/userport.h"

#include <QObject>

namespace qb {

// A worker's messages, posted to the window's thread and shown there through the window's port,
// in order. The worker never waits for them.
class PostedMessageSink : public vox::MessageSink
{
public:
    PostedMessageSink(QObject *window, vox::MessageSink &port);

    void showMessage(const vox::Text &caption, const vox::Text &text, vox::MessageIcon icon) override;

private:
    QObject *m_window; // outlives the worker: the window waits for it before it goes
    vox::MessageSink &m_port;
};

} // namespace qb
