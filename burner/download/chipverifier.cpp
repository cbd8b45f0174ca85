/*
 * Checks a finished download by reading the chip back in chunks and comparing each byte with the
 * file, then words the outcome for the status text. Verify needs a driver that can read and a file
 * that can be rewound, and gives up before the first chunk without either. A chunk that cannot be
 * read ends the run at once, while a difference is only counted and the run goes on. One Result
 * collects the first difference and the count, and text() turns it into a sentence.
 */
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

// The width counts the digits after "0x": hex(0x1F, 6) gives "0x00001F". A value with more digits
// is not cut.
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
            + hex(fileByte, 2) + "; " + std::to_string(differing) + (differing == 1 ? " byte differs" : " bytes differ");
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
    // Each exit goes through here, so the fields filled in so far travel with the outcome.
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
    // To the end even after a difference: how many bytes differ tells a flipped bit from a
    // chip that was never written.
    for (std::uint32_t compared = 0; compared < total;) {
        const std::uint32_t count = std::min<std::uint32_t>(total - compared, hx3301::ChunkSize);
        const std::uint32_t address = start + compared;
        if (!file.read(wanted.data(), count))
            return ending(Outcome::FileFailed);
        // The driver must both report success and deliver the full count; a short read would leave
        // old bytes of the previous chunk in the buffer to be compared.
        std::uint32_t read = 0;
        if (m_driver.Read(handle, found.data(), count, address, read) == 0 || read != count) {
            result.address = address;
            result.reason = m_driver.LastError();
            return ending(Outcome::ReadFailed);
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            if (wanted[i] == found[i])
                continue;
            // Only the first difference sets these fields; later ones just raise the count. With
            // start 0x1000, a first difference at i = 3 of the first chunk gives address 0x1003
            // and bytes 3.
            if (result.differing++ == 0) {
                result.address = address + i;
                result.bytes = compared + i;
                result.fileByte = wanted[i];
                result.chipByte = found[i];
            }
        }
        compared += count;
        // Stops growing at the first difference, so bytes stays the length of the equal run from
        // the start.
        if (result.differing == 0)
            result.bytes = compared;
        m_sink.progress(compared, total);
    }
    return ending(result.differing == 0 ? Outcome::Match : Outcome::Differs);
}

} // namespace qb
