/*
 * Passes reports to two sinks under one lock until detach() clears both pointers.
 */
#include "burner/download/detachablereports.h"

namespace qb {

void DetachableReports::detach()
{
    std::lock_guard guard(m_lock);
    m_sink = nullptr;
    m_messages = nullptr;
}

void DetachableReports::showMessage(const vox::Text &caption, const vox::Text &text, vox::MessageIcon icon)
{
    std::lock_guard guard(m_lock);
    if (m_messages)
        m_messages->showMessage(caption, text, icon);
}

void DetachableReports::relay(std::function<void(DownloadSink &)> call)
{
    // Held through the call, so detach() cannot return while a report is halfway.
    std::lock_guard guard(m_lock);
    if (m_sink)
        call(*m_sink);
}

} // namespace qb
