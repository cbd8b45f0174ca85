#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace vox {

// Closes a program's main window when the system asks the program to end (SIGTERM, as at
// shutdown, and SIGHUP, as at logout), so that the window leaves as Exit leaves: the open work is
// saved, or the user is asked. The signal handler only writes a byte to a pipe; the window thread
// reads it and closes the window there.
class CloseOnSignals : public QObject
{
    Q_OBJECT

public:
    explicit CloseOnSignals(QWidget *window);
    ~CloseOnSignals() override;

private:
    QWidget *m_window;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace vox
