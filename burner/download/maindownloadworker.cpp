/*
 * Runs one complete download and reports it as status values, status lines and progress.
 * DownloadFile opens the file, prepares the programmer, erases, writes and verifies, and `ok`
 * carries a failure forward so that later steps are skipped. Each failing step leaves its reason
 * in m_note, which finish() attaches to the last status. Once the programmer has told its chip,
 * m_chip adds the name and size to the statuses that follow.
 */
#include "burner/download/maindownloadworker.h"

#include "burner/download/chipverifier.h"
#include "burner/driver/cusbcmd.h"
#include "common/pathtext.h"
#include "common/plugins/hx3301functions.h"
#include "common/userport.h"

namespace qb {

using Head = StatusText::Head;
using Tail = StatusText::Tail;

MainDownloadWorker::MainDownloadWorker(C_USBCmd &driver, vox::MessageSink &messages, DownloadSink &sink,
                                       Settings settings, PauseFunction pause)
    : m_driver(driver), m_messages(messages), m_sink(sink), m_settings(settings),
      m_steps(driver, sink, std::move(pause), settings.cancel)
{
}

DownloadStatus MainDownloadWorker::status(Head head, std::uint32_t total, Tail tail) const
{
    DownloadStatus shown{head, CapacityBits(m_settings.flash), total, tail, {}};
    if (m_chip) {
        shown.chipName = m_chip->name;
        shown.chipBits = std::uint64_t(m_chip->size) * 8;
    }
    return shown;
}

// Returns false in every case, so that a failing step can record the reason and end in one return
// statement.
bool MainDownloadWorker::failWithDriverReason()
{
    m_note = ReasonNote(m_driver.LastError()).english();
    return false;
}

bool MainDownloadWorker::prepareProgrammer(int &handle, std::uint32_t total)
{
    // The handle goes out through the parameter even when it is negative, because DownloadFile
    // passes it on to Close.
    handle = m_steps.openWithRetries();
    if (handle < 0) {
        if (m_steps.cancelled()) // the user stopped it: nothing to report
            return false;
        m_messages.showMessage(VOX_TEXT("QuickBurner", "Error"), VOX_TEXT("QuickBurner", "USB device open failed."),
                               vox::MessageIcon::Error);
        return failWithDriverReason();
    }
    if (m_steps.openCalls() > 1)
        m_sink.statusLine(StatusLineWriting); // in place of the count of tries
    if (m_driver.SetFlashInfo(handle, hx3301::SpiFlashCode, 0) == 0) {
        m_messages.showMessage(VOX_TEXT("QuickBurner", "Error"), VOX_TEXT("QuickBurner", "Set flash information failed."),
                               vox::MessageIcon::Error);
        return failWithDriverReason();
    }
    // The chosen flash size was checked before; the chip itself decides what can be erased.
    m_chip = m_driver.ChipInfo(handle);
    return DownloadSteps::FitsChip(m_chip, total, m_settings.startAddress, m_messages, m_note);
}

bool MainDownloadWorker::erase(int handle, std::uint32_t total)
{
    m_sink.status(status(Head::Connected, total, Tail::Erasing));
    m_sink.statusLine(StatusLineErasing);
    const bool erased = m_steps.erase(handle, total, m_settings.startAddress, m_settings.eraseWholeChip);
    // The driver's reason is fetched only when the erase failed, as || stops at a true left side.
    return erased || failWithDriverReason();
}

bool MainDownloadWorker::verify(int handle, ImageFile &file, std::uint32_t total)
{
    m_sink.statusLine(StatusLineVerifying);
    const ChipVerifier::Result result = ChipVerifier(m_driver, m_sink).Verify(handle, file, total, m_settings.startAddress);
    // The note is kept on success too, so that the final status can tell what the read-back found.
    m_note = result.text();
    return result.acceptable();
}

bool MainDownloadWorker::finish(bool success, std::uint32_t total)
{
    m_sink.barPosition(success ? 100 : 0);
    m_sink.statusLine(success ? StatusLineOk : StatusLineFailed);
    // The final status is sent last, with the note that the earlier statuses leave empty.
    DownloadStatus final = status(Head::Connected, total, success ? Tail::Ok : Tail::Failed);
    final.note = m_note;
    m_sink.status(final);
    return success;
}

bool MainDownloadWorker::DownloadFile(const std::filesystem::path &path)
{
    m_note.clear();
    ImageFile file;
    if (!file.open(path)) {
        m_note = ReasonNote("the file " + vox::Utf8FromPath(path) + " cannot be read").english();
        return finish(false, 0); // no total is known: the failure text shows a data size of 0
    }
    const std::uint32_t total = file.size();
    m_sink.progress(0, total);

    int handle = -1;
    bool ok = prepareProgrammer(handle, total);
    // This status and the Downloading one below are sent even after a failed step; only the work
    // itself depends on `ok`.
    m_sink.status(status(Head::Ready, total, Tail::Ready));
    if (ok)
        ok = erase(handle, total);
    m_sink.status(status(Head::Connected, total, Tail::Downloading));
    if (ok)
        m_sink.statusLine(StatusLineWriting);
    // A finished erase left the bar at the total, so it goes back to 0 for the writing.
    m_sink.progress(0, total);

    // With `ok` false this returns Failed before reading the file or calling the driver.
    const DownloadSteps::ChunkResult chunks = m_steps.writeChunks(handle, file, total, m_settings.startAddress, ok);
    bool written = chunks == DownloadSteps::ChunkResult::Written;
    // Program failures take the driver's reason. A Failed result with `ok` still true means a
    // cancel or a short read. With `ok` false the earlier step has already settled the note, which
    // must not be overwritten.
    if (chunks == DownloadSteps::ChunkResult::ProgramFailed)
        failWithDriverReason();
    else if (!written && ok)
        m_note = ReasonNote(m_steps.cancelled() ? "stopped by the user" : "the file could not be read to its end").english();
    // Verifying needs the handle and the file still open, so both are closed only afterwards.
    if (written)
        written = verify(handle, file, total);
    file.close();
    m_driver.Close(handle); // also when Open never succeeded
    return finish(written, total);
}

} // namespace qb
