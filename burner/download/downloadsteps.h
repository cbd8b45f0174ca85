#pragma once

#include "burner/download/downloadsink.h"
#include "burner/download/imagefile.h"
#include "burner/driver/cusbcmd.h"
#include "common/text.h"
#include "common/userport.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace qb {

// Waits the given time; injectable so that tests of the retries run fast.
using PauseFunction = std::function<void(std::chrono::milliseconds)>;
void SleepFor(std::chrono::milliseconds duration);

inline constexpr int OpenAttempts = 20;
inline constexpr std::chrono::milliseconds OpenRetryDelay{1000};

// The steps both workers share.
class DownloadSteps
{
public:
    enum class ChunkResult { Written, Failed, ProgramFailed };

    DownloadSteps(C_USBCmd &driver, DownloadSink &sink, PauseFunction pause, const std::atomic<bool> *cancel = nullptr);

    // Open(0) up to 20 times, 1000 ms apart; stops early once the cancel flag is set or the
    // failure is one no retry can mend (a settings error, a library without its functions).
    int openWithRetries();

    // Why an image of `total` bytes from `start` cannot go on the chip the open programmer
    // has, naming both sizes; none when it fits or the driver does not tell the chip.
    static std::optional<vox::Text> ChipRefusal(const std::optional<C_USBCmd::Chip> &chip, std::uint32_t total,
                                                std::uint32_t start);
    // The same as a step: an image the chip cannot hold is refused with an error box through
    // `messages`, and the refusal kept in `note`. True when it fits (or the chip is not told).
    static bool FitsChip(const std::optional<C_USBCmd::Chip> &chip, std::uint32_t total, std::uint32_t start,
                         vox::MessageSink &messages, std::string &note);

    // Erases what `total` bytes from `start` need: only the blocks they cover where the driver
    // can, posting (done, total) block by block; the whole chip when asked or when it cannot.
    // False with the driver's reason in its LastError.
    bool erase(int handle, std::uint32_t total, std::uint32_t start, bool wholeChip);

    // Writes `total` bytes of `file` from flash address `start` in chunks of 16384 bytes,
    // posting (done, total) after each. `ok` carries the result of the steps before.
    ChunkResult writeChunks(int handle, ImageFile &file, std::uint32_t total, std::uint32_t start, bool ok);

    bool cancelled() const { return m_cancel && m_cancel->load(); }
    // How many times the last openWithRetries called Open.
    int openCalls() const { return m_openCalls; }

private:
    void pauseBetweenAttempts();
    bool eraseBlocks(int handle, std::uint32_t total, std::uint32_t start);

    C_USBCmd &m_driver;
    DownloadSink &m_sink;
    PauseFunction m_pause;
    const std::atomic<bool> *m_cancel;
    int m_openCalls = 0;
};

} // namespace qb
