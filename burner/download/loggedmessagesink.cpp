#include "burner/download/loggedmessagesink.h"

#include "burner/download/sessionlog.h"

namespace qb {

void LoggedMessageSink::showMessage(const std::string &caption, const std::string &text, vox::MessageIcon icon)
{
    m_log.append(caption + ": " + text);
    m_target.showMessage(caption, text, icon);
}

} // namespace qb
