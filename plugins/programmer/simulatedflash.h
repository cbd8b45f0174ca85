#pragma once

#include "plugins/programmer/programmerbackend.h"
#include "plugins/programmer/simfaults.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace qb::programmer {

// A programmer with an SPI NOR flash chip kept in a file. Like the real chip, an erase sets
// every byte to 0xFF and programming can only clear bits (new = old AND data), so a write
// without an erase shows as corruption. Writes past the end of the chip fail. Like a USB
// device, the chip serves one session at a time: an open session holds a lock on the chip file,
// and an Open meanwhile (from this program or another) fails as busy.
class SimulatedFlash : public ProgrammerBackend
{
public:
    struct Options
    {
        std::filesystem::path chipFile;
        std::uint32_t chipSize = 8 * 1024 * 1024;
        SimFaults faults;
        bool realisticTiming = false; // erase and write at the pace of a USB full-speed programmer
    };

    explicit SimulatedFlash(Options options);
    ~SimulatedFlash() override;

    bool open() override;
    bool setFlashInfo(int code) override;
    bool eraseChip() override;
    bool program(const std::uint8_t *data, std::uint32_t count, std::uint32_t address,
                 std::uint32_t &written) override;
    void close() override;

    // Brings the chip file to the chip size: a new chip is erased, a resized one padded with 0xFF.
    static bool prepareChipFile(const std::filesystem::path &file, std::uint32_t size, std::string &error);

private:
    bool lockChip();
    void unlockChip();

    Options m_options;
    int m_lock = -1; // the descriptor holding the chip file's lock while a session is open
    std::fstream m_chip;
    int m_opens = 0;
    int m_writes = 0;
};

} // namespace qb::programmer
