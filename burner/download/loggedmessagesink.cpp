/*
 * Logs the English caption and text first, then forwards the message unchanged to the target sink.
 */
#include "burner/download/loggedmessagesink.h"

#include "burner/download/sessionlog.h"

namespace qb {

void LoggedMessageSink::showMessage(const vox::Text &caption, const vox::Text &text, vox::MessageIcon icon)
{
    m_log.append(caption.english() + ": " + text.english());
    m_target.showMessage(caption, text, icon);
}

} // namespace qb
