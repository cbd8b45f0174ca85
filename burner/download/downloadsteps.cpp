/*
 * Carries out the stages of a flash download: opening the programmer with retries, refusing an
 * image the chip cannot hold, erasing, and writing the file chunk by chunk. The handle from
 * openWithRetries goes into erase and then writeChunks, whose `ok` argument brings in the outcome
 * of the earlier stages. Progress leaves through the sink as (done, total) pairs. The optional
 * cancel flag is polled between open attempts and between chunks, but not while an erase runs.
 */
#include "burner/download/downloadsteps.h"

#include "burner/driver/cusbcmd.h"
#include "common/plugins/hx3301functions.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace qb {

void SleepFor(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

// An empty `pause` falls back to a real sleep, so m_pause can be called without a check.
DownloadSteps::DownloadSteps(C_USBCmd &driver, DownloadSink &sink, PauseFunction pause, const std::atomic<bool> *cancel)
    : m_driver(driver), m_sink(sink), m_pause(pause ? std::move(pause) : PauseFunction(SleepFor)), m_cancel(cancel)
{
}

void DownloadSteps::pauseBetweenAttempts()
{
    if (!m_cancel) {
        m_pause(OpenRetryDelay);
        return;
    }
    // In short slices, so that Exit ends the wait at once.
    constexpr std::chrono::milliseconds slice{50};
    // `waited` adds up slices rather than reading a clock: 1000 ms in 50 ms slices makes at most
    // 20 calls, even when an injected pause returns at once.
    for (auto waited = std::chrono::milliseconds(0); waited < OpenRetryDelay && !cancelled(); waited += slice)
        m_pause(slice);
}

int DownloadSteps::openWithRetries()
{
    int handle = m_driver.Open(0);
    m_openCalls = 1;
    // A negative handle means the open failed. The first try is made above, so the loop adds at
    // most 19 more, each after a pause.
    for (int attempt = 1; handle < 0 && attempt < OpenAttempts && !cancelled() && !m_driver.OpenFailureIsFinal(handle);
         ++attempt) {
        pauseBetweenAttempts();
        // A cancel during the pause must not lead to one more Open.
        if (cancelled())
            break;
        m_sink.openAttempt(attempt + 1, OpenAttempts);
        handle = m_driver.Open(0);
        ++m_openCalls;
    }
    return handle;
}

std::optional<vox::Text> DownloadSteps::ChipRefusal(const std::optional<C_USBCmd::Chip> &chip, std::uint32_t total,
                                                    std::uint32_t start)
{
    // The sum is made in 64 bits: start 0xFFFFF000 plus 0x2000 bytes would wrap to 0x1000 in 32
    // bits and seem to fit.
    if (!chip || std::uint64_t(start) + total <= chip->size)
        return std::nullopt;
    return VOX_TEXT("QuickBurner", "The image does not fit the chip on the programmer: %1 bytes from address %2 need "
                                   "%3 bytes, and the chip (%4) holds %5 bytes. Nothing was erased.")
        .arg(std::to_string(total))
        .arg(std::to_string(start))
        .arg(std::to_string(std::uint64_t(start) + total))
        .arg(chip->name)
        .arg(std::to_string(chip->size));
}

bool DownloadSteps::FitsChip(const std::optional<C_USBCmd::Chip> &chip, std::uint32_t total, std::uint32_t start,
                             vox::MessageSink &messages, std::string &note)
{
    const std::optional<vox::Text> refusal = ChipRefusal(chip, total, start);
    if (!refusal)
        return true;
    messages.showMessage(VOX_TEXT("QuickBurner", "Error"), *refusal, vox::MessageIcon::Error);
    note = refusal->english();
    return false;
}

bool DownloadSteps::erase(int handle, std::uint32_t total, std::uint32_t start, bool wholeChip)
{
    const bool measured = !wholeChip && m_driver.CanEraseRange();
    m_sink.progress(0, total);
    m_sink.eraseStarted(measured); // from here on the module's flash is changed
    const bool erased = measured ? eraseBlocks(handle, total, start) : m_driver.InitFlash(handle) != 0;
    // Full progress is posted on success only; after a failure the bar stays at the last block
    // reached.
    if (erased)
        m_sink.progress(total, total);
    m_sink.eraseFinished();
    return erased;
}

bool DownloadSteps::eraseBlocks(int handle, std::uint32_t total, std::uint32_t start)
{
    // Block by block, so that the bar follows the erase as it is done.
    constexpr std::uint32_t Step = 64 * 1024;
    for (std::uint64_t at = start, end = std::uint64_t(start) + total; at < end;) {
        // Each piece ends at the next 64 KiB boundary or at the end of the image. Start 0x1F000
        // with 0x12000 bytes gives pieces up to 0x20000, 0x30000 and 0x31000.
        const std::uint64_t next = std::min<std::uint64_t>((at / Step + 1) * Step, end);
        if (m_driver.EraseRange(handle, std::uint32_t(at), std::uint32_t(next - at)) == 0)
            return false;
        at = next;
        // The last piece posts nothing here, since erase() reports the full total itself.
        if (at < end)
            m_sink.progress(std::uint32_t(at - start), total);
    }
    return true;
}

DownloadSteps::ChunkResult DownloadSteps::writeChunks(int handle, ImageFile &file, std::uint32_t total,
                                                      std::uint32_t start, bool ok)
{
    std::vector<std::uint8_t> buffer(hx3301::ChunkSize);
    std::uint32_t remaining = total;
    const auto writeOne = [&](std::uint32_t count) {
        std::uint32_t written = 0;
        const std::uint32_t address = start + (total - remaining); // 32-bit, as the driver takes it
        // A call that succeeds but writes fewer bytes than asked counts as a failure too.
        return m_driver.Program(handle, buffer.data(), count, address, written) != 0 && written == count;
    };

    // The strict comparison leaves 1 to 16384 bytes of a non-empty file for the last chunk: 40000
    // bytes go as 16384, 16384 and 7232, and 32768 bytes as one chunk here and one below.
    while (remaining > hx3301::ChunkSize) {
        if (!ok || cancelled())
            return ChunkResult::Failed;
        if (!file.read(buffer.data(), hx3301::ChunkSize))
            return ChunkResult::Failed;
        if (!writeOne(hx3301::ChunkSize))
            return ChunkResult::ProgramFailed;
        remaining -= hx3301::ChunkSize;
        m_sink.progress(total - remaining, total);
    }
    // The last chunk (possibly empty) does not consult the cancel flag.
    if (!ok)
        return ChunkResult::Failed;
    if (!file.read(buffer.data(), remaining))
        return ChunkResult::Failed;
    if (!writeOne(remaining))
        return ChunkResult::ProgramFailed;
    m_sink.progress(total, total);
    return ChunkResult::Written;
}

} // namespace qb
