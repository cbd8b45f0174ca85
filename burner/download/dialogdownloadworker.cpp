/*
 * Writes one image file into the flash: it opens the programmer, sets the memory type, checks the
 * image against the chip, erases, writes in chunks and reads back. DownloadFile() drives these
 * steps in order and carries one handle through them; only a chunk result of Written leads to the
 * read-back. Progress goes to the download sink and error boxes to the message sink, while m_note
 * keeps the text to be read afterwards.
 */
#include "burner/download/dialogdownloadworker.h"

#include "burner/download/chipverifier.h"
#include "burner/download/statustext.h"
#include "burner/driver/cusbcmd.h"
#include "common/pathtext.h"
#include "common/plugins/hx3301functions.h"
#include "common/userport.h"

#include <optional>

namespace qb {

DialogDownloadWorker::DialogDownloadWorker(C_USBCmd &driver, vox::MessageSink &messages, DownloadSink &sink,
                                           const std::atomic<bool> &cancel, int memoryType,
                                           std::uint32_t startAddress, PauseFunction pause)
    : m_driver(driver), m_messages(messages), m_sink(sink), m_cancel(cancel), m_memoryType(memoryType),
      m_startAddress(startAddress), m_steps(driver, sink, std::move(pause), &cancel)
{
}

// Types 0, 1 and 2 have a code; a value such as 3 gives nothing, and prepareProgrammer() then
// stops before it calls the driver.
static std::optional<int> flashCode(int memoryType)
{
    switch (memoryType) {
    case DialogDownloadWorker::Spi:
        return hx3301::SpiFlashCode;
    case DialogDownloadWorker::Hx3f:
        return hx3301::Hx3fFlashCode;
    case DialogDownloadWorker::Nand:
        return hx3301::NandFlashCode;
    }
    return std::nullopt;
}

// The order matters: the size check stands before the erase, so an image it refuses leaves the
// chip's contents alone.
bool DialogDownloadWorker::prepareProgrammer(int handle, std::uint32_t total)
{
    const std::optional<int> code = flashCode(m_memoryType);
    if (!code)
        return false;
    if (m_driver.SetFlashInfo(handle, *code, 0) == 0) {
        showError(VOX_TEXT("QuickBurner", "Set flash information failed."));
        return false;
    }
    // The chosen flash size was checked before; the chip itself decides what can be erased.
    if (!DownloadSteps::FitsChip(m_driver.ChipInfo(handle), total, m_startAddress, m_messages, m_note))
        return false;
    m_sink.label("Wait USB device to erase flash...");
    // A failed erase opens no box here; the driver's reason goes into the note instead.
    const bool erased = m_steps.erase(handle, total, m_startAddress, m_eraseWholeChip);
    if (!erased)
        m_note = ReasonNote(m_driver.LastError()).english();
    return erased;
}

bool DialogDownloadWorker::verify(int handle, ImageFile &file, std::uint32_t total)
{
    m_sink.label(StatusLineVerifying);
    const ChipVerifier::Result result = ChipVerifier(m_driver, m_sink).Verify(handle, file, total, m_startAddress);
    // Kept for a good read-back too, so that note() can tell what was found.
    m_note = result.text();
    if (!result.acceptable())
        m_messages.showMessage(VOX_TEXT("QuickBurner", "Error"),
                               VOX_TEXT("QuickBurner", "USB device download fail.\n%1").arg(result.text()),
                               vox::MessageIcon::Error);
    return result.acceptable();
}

void DialogDownloadWorker::showError(const vox::Text &text)
{
    const std::string reason = m_driver.LastError();
    m_messages.showMessage(VOX_TEXT("QuickBurner", "Error"),
                           reason.empty() ? text : VOX_TEXT("QuickBurner", "%1\n%2").arg(text).arg(ReasonNote(reason)),
                           vox::MessageIcon::Error);
}

bool DialogDownloadWorker::DownloadFile(const std::filesystem::path &path)
{
    m_sink.windowTitle("Downloading file...");
    m_note.clear();
    ImageFile file;
    if (!file.open(path))
        return false; // the programmer is not touched
    const std::uint32_t total = file.size();
    const std::string fileName = vox::Utf8FromPath(path.filename());
    m_sink.label("Wait USB device to download " + fileName + "...");
    // The dialog shows a label only with a progress report, so this zero brings the text above
    // into view.
    m_sink.progress(0, total);

    const int handle = m_steps.openWithRetries();
    bool ok = handle >= 0;
    // After a cancel the missing handle is no news to the user, so no box appears.
    if (!ok && !m_cancel.load())
        showError(VOX_TEXT("QuickBurner", "USB device open failed."));
    if (ok)
        ok = prepareProgrammer(handle, total);

    m_sink.label(fileName);
    m_sink.progress(0, total);
    // Also reached after a failed step, with ok false; the result alone decides whether the
    // read-back follows.
    const DownloadSteps::ChunkResult result = m_steps.writeChunks(handle, file, total, m_startAddress, ok);
    if (result == DownloadSteps::ChunkResult::ProgramFailed && !m_cancel.load())
        showError(VOX_TEXT("QuickBurner", "USB device download fail."));
    bool written = result == DownloadSteps::ChunkResult::Written;
    if (written)
        written = verify(handle, file, total);

    file.close();
    // Runs after a failed open as well, with the negative handle, as Connect does.
    m_driver.Close(handle);
    return written;
}

bool DialogDownloadWorker::Run(const std::filesystem::path &path)
{
    return !path.empty() && DownloadFile(path);
}

} // namespace qb
