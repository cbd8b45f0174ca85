#pragma once

#include "common/userport.h"

namespace qb {

class SessionLog;

// Passes every message on to `target` after writing it into the session's log.
class LoggedMessageSink : public vox::MessageSink
{
public:
    LoggedMessageSink(vox::MessageSink &target, SessionLog &log) : m_target(target), m_log(log) {}

    void showMessage(const vox::Text &caption, const vox::Text &text, vox::MessageIcon icon) override;

private:
    vox::MessageSink &m_target;
    SessionLog &m_log;
};

} // namespace qb
