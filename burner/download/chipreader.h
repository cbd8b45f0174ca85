#pragma once

#include "burner/download/downloadsteps.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qb {

class C_USBCmd;
class DownloadSink;

// Copies the chip into a file for inspection: opens the programmer (with the download's
// retries), sets the SPI memory type, reads from address 0 in chunks, posting (done, total),
// and saves the file atomically. Nothing is written to the chip.
class ChipReader
{
public:
    ChipReader(C_USBCmd &driver, DownloadSink &sink, PauseFunction pause = SleepFor,
               const std::atomic<bool> *cancel = nullptr);

    // Reads `size` bytes into `output`; false with errorString() saying why.
    bool ReadToFile(std::uint32_t size, const std::filesystem::path &output);

    const std::string &errorString() const { return m_error; }

    // The status line after a read: "Chip read: 262144 bytes in chip.bin".
    static std::string DoneText(std::uint32_t size, const std::filesystem::path &output);

private:
    bool readInto(int handle, std::uint32_t size, const std::filesystem::path &output);
    bool fail(std::string error);

    C_USBCmd &m_driver;
    DownloadSink &m_sink;
    DownloadSteps m_steps;
    std::string m_error;
};

} // namespace qb
