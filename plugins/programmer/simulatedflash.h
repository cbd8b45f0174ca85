#pragma once

#include "plugins/programmer/programmerbackend.h"
#include "plugins/programmer/simfaults.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

namespace qb::programmer {

// A programmer with an SPI NOR flash chip kept in a file. Like the real chip, an erase sets
// every byte to 0xFF and programming can only clear bits (new = old AND data), so a write
// without an erase shows as corruption; it erases the whole chip, a 64 KiB block or a 4 KiB
// sector. Writes past the end of the chip fail. A chip file keeps its size, as a soldered chip
// does: a size setting that differs from it is refused, never applied. Like a USB
// device, the chip serves one session at a time: an open session holds a lock on the chip file,
// and an Open meanwhile (from this program or another) fails as busy.
class SimulatedFlash : public ProgrammerBackend
{
public:
    struct Options
    {
        std::filesystem::path chipFile;
        std::optional<std::uint32_t> chipSize; // for a new chip; none: DefaultChipSize
        SimFaults faults;
        bool realisticTiming = false; // erase and write at the pace of a USB full-speed programmer
    };

    static constexpr std::uint32_t DefaultChipSize = 8 * 1024 * 1024;
    static constexpr std::uint32_t SectorSize = 4 * 1024;
    static constexpr std::uint32_t BlockSize = 64 * 1024;

    explicit SimulatedFlash(Options options);
    ~SimulatedFlash() override;

    bool open() override;
    bool setFlashInfo(int code) override;
    bool eraseChip() override;
    bool eraseRange(std::uint32_t address, std::uint32_t count) override;
    bool program(const std::uint8_t *data, std::uint32_t count, std::uint32_t address,
                 std::uint32_t &written) override;
    void close() override;
    bool read(std::uint8_t *data, std::uint32_t count, std::uint32_t address) override;
    std::string chipName() const override;
    std::uint32_t chipSize() const override { return m_size; }

private:
    bool lockChip();
    void unlockChip();
    // Takes the chip file's size, or makes a new erased chip of the settings' size.
    bool useChipFile();
    bool fill(std::uint32_t address, std::uint32_t count);

    Options m_options;
    int m_lock = -1; // the descriptor holding the chip file's lock while a session is open
    std::fstream m_chip;
    int m_opens = 0;
    int m_writes = 0;
    std::uint32_t m_size = 0; // the chip's, once open
};

} // namespace qb::programmer
