/*
 * Opens the programmer, sets the flash information and then asks for the chip, stopping at the
 * first failure with its text in m_error. The destructor gives the handle back, so a caller need
 * not close after a failed open().
 */
#include "burner/download/programmersession.h"

#include "common/plugins/hx3301functions.h"

namespace qb {

ProgrammerSession::ProgrammerSession(C_USBCmd &driver, DownloadSink &sink, PauseFunction pause,
                                     const std::atomic<bool> *cancel)
    : m_driver(driver), m_steps(driver, sink, std::move(pause), cancel)
{
}

ProgrammerSession::~ProgrammerSession()
{
    if (m_opened)
        m_driver.Close(m_handle); // also after a failed open: nothing of it is kept
}

std::string ProgrammerSession::withReason(const std::string &text)
{
    const std::string reason = m_driver.LastError();
    return reason.empty() ? text + "." : text + ": " + reason;
}

bool ProgrammerSession::open()
{
    m_handle = m_steps.openWithRetries();
    m_opened = true;
    // A stop also ends with a negative handle, so the flag decides which text is given.
    if (m_handle < 0) {
        m_error = m_steps.cancelled() ? "Stopped." : withReason("The programmer did not open");
        return false;
    }
    if (m_driver.SetFlashInfo(m_handle, hx3301::SpiFlashCode, 0) == 0) {
        m_error = withReason("The programmer refused the flash information");
        return false;
    }
    // An unknown chip leaves m_chip empty and does not fail the open.
    m_chip = m_driver.ChipInfo(m_handle);
    return true;
}

} // namespace qb
