/*
 * Drives one tick function at a time from a repeating QTimer.
 */
#include "burner/download/ticktimer.h"

namespace qb {

void QtTickTimer::start(int periodMilliseconds, std::function<void()> tick)
{
    // Without this a restart would leave the earlier tick connected too.
    stop();
    m_connection = QObject::connect(&m_timer, &QTimer::timeout, std::move(tick));
    m_timer.start(periodMilliseconds);
}

void QtTickTimer::stop()
{
    m_timer.stop();
    QObject::disconnect(m_connection);
}

} // namespace qb
