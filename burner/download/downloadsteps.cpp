#include "burner/download/downloadsteps.h"

#include "burner/driver/cusbcmd.h"
#include "common/plugins/hx3301functions.h"

#include <thread>
#include <vector>

namespace qb {

void SleepFor(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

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
    for (auto waited = std::chrono::milliseconds(0); waited < OpenRetryDelay && !cancelled(); waited += slice)
        m_pause(slice);
}

int DownloadSteps::openWithRetries()
{
    int handle = m_driver.Open(0);
    m_openCalls = 1;
    for (int attempt = 1; handle < 0 && attempt < OpenAttempts && !cancelled() && !m_driver.OpenFailureIsFinal(handle);
         ++attempt) {
        pauseBetweenAttempts();
        if (cancelled())
            break;
        m_sink.openAttempt(attempt + 1, OpenAttempts);
        handle = m_driver.Open(0);
        ++m_openCalls;
    }
    return handle;
}

DownloadSteps::ChunkResult DownloadSteps::writeChunks(int handle, ImageFile &file, std::uint32_t total,
                                                      std::uint32_t start, bool ok)
{
    std::vector<std::uint8_t> buffer(hx3301::ChunkSize);
    std::uint32_t remaining = total;
    const auto writeOne = [&](std::uint32_t count) {
        std::uint32_t written = 0;
        const std::uint32_t address = start + (total - remaining); // 32-bit, as the driver takes it
        return m_driver.Program(handle, buffer.data(), count, address, written) != 0 && written == count;
    };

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
