#include "burner/download/chipreader.h"

#include "burner/download/downloadsink.h"
#include "burner/driver/cusbcmd.h"
#include "common/pathtext.h"
#include "common/plugins/hx3301functions.h"
#include "common/savefile.h"

#include <algorithm>
#include <vector>

namespace qb {

ChipReader::ChipReader(C_USBCmd &driver, DownloadSink &sink, PauseFunction pause, const std::atomic<bool> *cancel)
    : m_driver(driver), m_sink(sink), m_steps(driver, sink, std::move(pause), cancel)
{
}

bool ChipReader::fail(std::string error)
{
    m_error = std::move(error);
    return false;
}

std::string ChipReader::DoneText(std::uint32_t size, const std::filesystem::path &output)
{
    return "Chip read: " + std::to_string(size) + " bytes in " + vox::Utf8FromPath(output.filename());
}

static std::string withReason(const std::string &text, const std::string &reason)
{
    return reason.empty() ? text + "." : text + ": " + reason;
}

bool ChipReader::ReadToFile(std::uint32_t size, const std::filesystem::path &output)
{
    m_error.clear();
    if (!m_driver.CanRead())
        return fail("The programmer driver cannot read the chip.");
    const int handle = m_steps.openWithRetries();
    bool read = false;
    if (handle < 0)
        fail(m_steps.cancelled() ? "Stopped." : withReason("The programmer did not open", m_driver.LastError()));
    else if (m_driver.SetFlashInfo(handle, hx3301::SpiFlashCode, 0) == 0)
        fail(withReason("The programmer refused the flash information", m_driver.LastError()));
    else
        read = readInto(handle, size, output);
    m_driver.Close(handle);
    return read;
}

bool ChipReader::readInto(int handle, std::uint32_t size, const std::filesystem::path &output)
{
    vox::SaveFile file(output);
    if (!file.open())
        return fail(file.errorString().english());
    std::vector<std::uint8_t> buffer(hx3301::ChunkSize);
    m_sink.progress(0, size);
    for (std::uint32_t done = 0; done < size;) {
        if (m_steps.cancelled())
            return fail("Stopped.");
        const std::uint32_t count = std::min<std::uint32_t>(size - done, hx3301::ChunkSize);
        std::uint32_t read = 0;
        if (m_driver.Read(handle, buffer.data(), count, done, read) == 0 || read != count)
            return fail(withReason("The chip cannot be read at address " + std::to_string(done), m_driver.LastError()));
        if (!file.write(std::span<const std::uint8_t>(buffer.data(), count)))
            return fail(file.errorString().english());
        done += count;
        m_sink.progress(done, size);
    }
    return file.commit() || fail(file.errorString().english());
}

} // namespace qb
