#pragma once

#include "burner/download/downloadsteps.h"
#include "burner/driver/cusbcmd.h"

#include <atomic>
#include <optional>
#include <string>

namespace qb {

class DownloadSink;

// One programmer session for a command that reads or erases the chip: opened with the download's
// retries (the try counter and a stop reported through the sink), the SPI memory type set and the
// chip known; closed when it goes. While it is open no other session has the programmer.
class ProgrammerSession
{
public:
    ProgrammerSession(C_USBCmd &driver, DownloadSink &sink, PauseFunction pause = SleepFor,
                      const std::atomic<bool> *cancel = nullptr);
    ~ProgrammerSession();
    ProgrammerSession(const ProgrammerSession &) = delete;
    ProgrammerSession &operator=(const ProgrammerSession &) = delete;

    // False with errorString() saying why ("Stopped." when the cancel flag ended the tries).
    bool open();
    int handle() const { return m_handle; }
    // The chip on the programmer; none when the driver does not tell.
    const std::optional<C_USBCmd::Chip> &chip() const { return m_chip; }
    DownloadSteps &steps() { return m_steps; }
    const std::string &errorString() const { return m_error; }
    // `text` with the driver's reason for the call that just failed.
    std::string withReason(const std::string &text);

private:
    C_USBCmd &m_driver;
    DownloadSteps m_steps;
    int m_handle = -1;
    bool m_opened = false;
    std::optional<C_USBCmd::Chip> m_chip;
    std::string m_error;
};

} // namespace qb
