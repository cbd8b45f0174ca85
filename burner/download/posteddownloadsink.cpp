/*
 * Binds each report to the target sink in a closure and hands that closure to PostCall for the
 * window.
 */
#include "burner/download/posteddownloadsink.h"

#include "common/qt/postcall.h"

namespace qb {

PostedDownloadSink::PostedDownloadSink(QObject *window, DownloadSink &target) : m_window(window), m_target(target)
{
}

void PostedDownloadSink::relay(std::function<void(DownloadSink &)> call)
{
    // The closure refers to the target, not to `this`.
    DownloadSink &target = m_target;
    vox::PostCall(m_window, [&target, call = std::move(call)] { call(target); });
}

} // namespace qb
