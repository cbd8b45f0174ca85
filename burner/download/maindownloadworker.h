#pragma once

#include "burner/download/downloadsteps.h"
#include "burner/download/flashchoice.h"
#include "burner/download/statustext.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace vox {
class MessageSink;
}

namespace qb {

// The main window's download: open the programmer, set the SPI memory type, erase, write the
// file chunk by chunk from the start address, close; reported through the status text, the
// status line and (done, total) notifications.
class MainDownloadWorker
{
public:
    struct Settings
    {
        std::uint32_t startAddress = 0;
        FlashChoice flash; // the window's selection; none means no capacity
        // Set from any thread to stop between chunks (the download then ends as failed).
        const std::atomic<bool> *cancel = nullptr;
        // Erase the whole chip first, in place of the blocks the file covers.
        bool eraseWholeChip = false;
    };

    // `messages` must not wait for the user-interface thread (a window posts its boxes).
    MainDownloadWorker(C_USBCmd &driver, vox::MessageSink &messages, DownloadSink &sink, Settings settings,
                       PauseFunction pause = SleepFor);

    // True when the whole file was written and, where the driver can read the chip, reads back
    // the same. The final status text says why it failed or what the read-back found.
    bool DownloadFile(const std::filesystem::path &path);

private:
    bool prepareProgrammer(int &handle, std::uint32_t total);
    bool erase(int handle, std::uint32_t total);
    bool verify(int handle, ImageFile &file, std::uint32_t total);
    bool finish(bool success, std::uint32_t total);
    // The driver's reason for the step that just failed.
    bool failWithDriverReason();
    DownloadStatus status(StatusText::Head head, std::uint32_t total, StatusText::Tail tail) const;

    C_USBCmd &m_driver;
    vox::MessageSink &m_messages;
    DownloadSink &m_sink;
    Settings m_settings;
    DownloadSteps m_steps;
    std::string m_note; // for the final status text
    std::optional<C_USBCmd::Chip> m_chip; // on the programmer, once it is open
};

} // namespace qb
