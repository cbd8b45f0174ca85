/*
 * Turns each progress call into a closure that is posted to m_context's thread and applied to
 * m_target there.
 */
#include "burner/pack/ui/postedpackprogress.h"

#include "common/qt/postcall.h"

namespace qb {

void PostedPackProgress::post(std::function<void(PackProgress &)> call)
{
    // Captures the target itself and not this, so a queued call does not use this object.
    vox::PostCall(m_context, [&target = m_target, call = std::move(call)] { call(target); });
}

void PostedPackProgress::statusLine(const std::string &text)
{
    // Copied, since the caller's string may be gone when the call runs.
    post([text](PackProgress &target) { target.statusLine(text); });
}

void PostedPackProgress::setBusy(bool busy)
{
    post([busy](PackProgress &target) { target.setBusy(busy); });
}

void PostedPackProgress::filesConverted(std::size_t done, std::size_t total)
{
    post([done, total](PackProgress &target) { target.filesConverted(done, total); });
}

} // namespace qb
