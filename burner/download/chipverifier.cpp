#include "burner/download/chipverifier.h"

#include "burner/download/downloadsink.h"
#include "burner/download/imagefile.h"
#include "burner/driver/cusbcmd.h"
#include "common/plugins/hx3301functions.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace qb {

namespace {

std::string hex(std::uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

} // namespace

std::string ChipVerifier::Result::text() const
{
    switch (outcome) {
    case Outcome::Match:
        return "Verified: " + std::to_string(bytes) + " bytes match";
    case Outcome::Differs:
        return "Verify failed at address " + hex(address, 6) + ": chip " + hex(chipByte, 2) + ", file "
            + hex(fileByte, 2);
    case Outcome::CannotRead:
        return "Not verified: the driver cannot read the chip back";
    case Outcome::ReadFailed:
        return "Verify failed: the chip cannot be read back at address " + hex(address, 6)
            + (reason.empty() ? "" : ": " + reason);
    case Outcome::FileFailed:
        return "Verify failed: the file cannot be read again";
    }
    return {};
}

ChipVerifier::ChipVerifier(C_USBCmd &driver, DownloadSink &sink) : m_driver(driver), m_sink(sink)
{
}

ChipVerifier::Result ChipVerifier::Verify(int handle, ImageFile &file, std::uint32_t total, std::uint32_t start)
{
    using Outcome = Result::Outcome;
    Result result;
    const auto ending = [&result](Outcome outcome) {
        result.outcome = outcome;
        return result;
    };
    if (!m_driver.CanRead())
        return ending(Outcome::CannotRead);
    if (!file.rewind())
        return ending(Outcome::FileFailed);
    std::vector<std::uint8_t> wanted(hx3301::ChunkSize);
    std::vector<std::uint8_t> found(hx3301::ChunkSize);
    m_sink.progress(0, total);
    while (result.bytes < total) {
        const std::uint32_t count = std::min<std::uint32_t>(total - result.bytes, hx3301::ChunkSize);
        result.address = start + result.bytes;
        if (!file.read(wanted.data(), count))
            return ending(Outcome::FileFailed);
        std::uint32_t read = 0;
        if (m_driver.Read(handle, found.data(), count, result.address, read) == 0 || read != count) {
            result.reason = m_driver.LastError();
            return ending(Outcome::ReadFailed);
        }
        const auto differs = std::mismatch(wanted.begin(), wanted.begin() + count, found.begin());
        if (differs.first != wanted.begin() + count) {
            const auto offset = std::uint32_t(differs.first - wanted.begin());
            result.bytes += offset;
            result.address += offset;
            result.fileByte = *differs.first;
            result.chipByte = *differs.second;
            return ending(Outcome::Differs);
        }
        result.bytes += count;
        m_sink.progress(result.bytes, total);
    }
    return ending(Outcome::Match);
}

} // namespace qb
