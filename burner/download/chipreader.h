#pragma once

#include "burner/download/chipverifier.h"
#include "burner/download/downloadsteps.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace qb {

class C_USBCmd;
class DownloadSink;
class ProgrammerSession;

// Reads the chip for inspection, in one programmer session each (the download's retries, the
// SPI memory type, the session lock held throughout): copies it into a file, checks that it is
// blank, or compares it with a file. Posts (done, total) as it reads. Nothing is written to the chip.
class ChipReader
{
public:
    ChipReader(C_USBCmd &driver, DownloadSink &sink, PauseFunction pause = SleepFor,
               const std::atomic<bool> *cancel = nullptr);

    // Reads `size` bytes (0: the whole chip) into `output`, saved atomically; false with
    // errorString() saying why. `read` (when given) receives the count read.
    bool ReadToFile(std::uint32_t size, const std::filesystem::path &output, std::uint32_t *read = nullptr);

    struct Blank
    {
        std::uint32_t size = 0;       // bytes read: the whole chip
        std::uint32_t programmed = 0; // bytes that are not 0xFF
        std::uint32_t first = 0;      // address of the first of them
        std::string text() const;     // "Blank: all 262144 bytes are 0xFF" …
    };
    // Reads the whole chip and finds the bytes an erase would change.
    bool CheckBlank(Blank &blank);

    // Compares the chip from `start` with `file`; false with errorString() when the comparison
    // could not be made (the result's outcome says whether they match).
    bool Verify(const std::filesystem::path &file, std::uint32_t start, ChipVerifier::Result &result);

    const std::string &errorString() const { return m_error; }

    // The status line after a read: "Chip read: 262144 bytes in chip.bin".
    static std::string DoneText(std::uint32_t size, const std::filesystem::path &output);

private:
    using ChunkFunction = std::function<bool(const std::uint8_t *data, std::uint32_t count, std::uint32_t address)>;
    // Opens a session and reads `size` bytes (0: the whole chip) from address 0, handing each
    // chunk to `chunk`; `size` receives the count.
    bool readChip(std::uint32_t &size, const ChunkFunction &chunk);
    bool fail(std::string error);

    C_USBCmd &m_driver;
    DownloadSink &m_sink;
    PauseFunction m_pause;
    const std::atomic<bool> *m_cancel;
    std::string m_error;
};

} // namespace qb
