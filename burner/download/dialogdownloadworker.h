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

class C_USBCmd;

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

    // True when the whole file was written.
    bool DownloadFile(const std::filesystem::path &path);

    // The thread routine: true when a file was named and written whole.
    bool Run(const std::filesystem::path &path);

private:
    bool prepareProgrammer(int handle, std::uint32_t total);
    // An error box with the driver's reason under the text.
    void showError(const vox::Text &text);

    C_USBCmd &m_driver;
    vox::MessageSink &m_messages;
    DownloadSink &m_sink;
    const std::atomic<bool> &m_cancel;
    int m_memoryType;
    std::uint32_t m_startAddress;
    DownloadSteps m_steps;
};

} // namespace qb
