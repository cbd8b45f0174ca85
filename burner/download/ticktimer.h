#pragma once

#include <QTimer>

#include <functional>

namespace qb {

// The erase progress timer: a repeating tick on the window's thread. Tests put a simulated one
// in its place, so the erase bar is checked without waiting.
class TickTimer
{
public:
    virtual ~TickTimer() = default;
    virtual void start(int periodMilliseconds, std::function<void()> tick) = 0;
    virtual void stop() = 0;
};

class QtTickTimer : public TickTimer
{
public:
    void start(int periodMilliseconds, std::function<void()> tick) override;
    void stop() override;

private:
    QTimer m_timer;
    QMetaObject::Connection m_connection;
};

} // namespace qb
