#pragma once

#include <cstdint>
#include <string>

namespace qb {

class C_USBCmd;
class DownloadSink;
class ImageFile;

// Reads back what a download wrote and compares it with the file, chunk by chunk, posting
// (done, total) as it goes.
class ChipVerifier
{
public:
    struct Result
    {
        enum class Outcome { Match, Differs, CannotRead, ReadFailed, FileFailed };
        Outcome outcome = Outcome::Match;
        std::uint32_t bytes = 0;   // compared and equal
        std::uint32_t address = 0; // of the first difference, or of the read that failed
        std::uint8_t chipByte = 0;
        std::uint8_t fileByte = 0;
        std::uint32_t differing = 0; // bytes that differ in the whole range
        std::string reason;        // the driver's, when a read failed

        // A download counts as done when the chip matches, or when the driver cannot read it back.
        bool acceptable() const { return outcome == Outcome::Match || outcome == Outcome::CannotRead; }
        // The status text's note: "Verified: 40000 bytes match" …
        std::string text() const;
    };

    ChipVerifier(C_USBCmd &driver, DownloadSink &sink);

    // Compares `total` bytes of `file`, read again from its start, with the chip from `start`.
    Result Verify(int handle, ImageFile &file, std::uint32_t total, std::uint32_t start);

private:
    C_USBCmd &m_driver;
    DownloadSink &m_sink;
};

} // namespace qb
