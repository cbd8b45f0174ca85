#pragma once

#include "burner/download/downloadsteps.h"
#include "common/text.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vox {
class MessageSink;
}

namespace qb {

// The progress dialog's download of the packed image: like the main window's, but with a
// memory type of its own, a label text, and a cancel flag the Exit button sets.
class DialogDownloadWorker
{
public:
    enum MemoryType { Spi = 0, Hx3f = 1, Nand = 2 };

    // `messages` must not wait for the user-interface thread: the dialog may be waiting for
    // this worker to end.
    DialogDownloadWorker(C_USBCmd &driver, vox::MessageSink &messages, DownloadSink &sink,
                         const std::atomic<bool> &cancel, int memoryType, std::uint32_t startAddress,
                         PauseFunction pause = SleepFor);

    // Erase the whole chip first, in place of the blocks the file covers.
    void setEraseWholeChip(bool whole) { m_eraseWholeChip = whole; }

    // True when the whole file was written and, where the driver can read the chip, reads back
    // the same.
    bool DownloadFile(const std::filesystem::path &path);
    // What the read-back found ("Verified: N bytes match" …), or why the write failed; empty
    // before the write.
    const std::string &note() const { return m_note; }

    // The thread routine: true when a file was named and written whole.
    bool Run(const std::filesystem::path &path);

private:
    bool prepareProgrammer(int handle, std::uint32_t total);
    bool verify(int handle, ImageFile &file, std::uint32_t total);
    // An error box with the driver's reason under the text.
    void showError(const vox::Text &text);

    C_USBCmd &m_driver;
    vox::MessageSink &m_messages;
    DownloadSink &m_sink;
    const std::atomic<bool> &m_cancel;
    int m_memoryType;
    std::uint32_t m_startAddress;
    DownloadSteps m_steps;
    bool m_eraseWholeChip = false;
    std::string m_note;
};

} // namespace qb
