#pragma once

#include "plugins/programmer/programmerbackend.h"

#include <cstdint>
#include <string>
#include <vector>

struct flashrom_programmer;
struct flashrom_flashctx;
struct flashrom_layout;

namespace qb::programmer {

// A real SPI programmer (ch341a_spi, ft2232_spi, serprog, linux_spi, dummy …) through
// libflashrom. libflashrom keeps global state, so only one of these may be open at a time.
class FlashromProgrammer : public ProgrammerBackend
{
public:
    // `chip` names the chip when more than one definition matches the probe; empty to probe.
    FlashromProgrammer(std::string programmer, std::string parameters, std::string chip);
    ~FlashromProgrammer() override;

    bool open() override;               // starts the programmer and probes the chip
    bool setFlashInfo(int code) override; // SPI only
    bool eraseChip() override;
    bool eraseRange(std::uint32_t address, std::uint32_t count) override;
    bool program(const std::uint8_t *data, std::uint32_t count, std::uint32_t address,
                 std::uint32_t &written) override;
    void close() override;              // shuts the programmer and libflashrom down
    bool read(std::uint8_t *data, std::uint32_t count, std::uint32_t address) override;
    std::string chipName() const override;
    std::uint32_t chipSize() const override;

    std::vector<std::string> chipCandidates() const override;

private:
    bool start();
    bool writeRegion(std::uint32_t address, std::uint32_t count);
    // `text` with libflashrom's last error line after it.
    static std::string withFlashromReason(const std::string &text);
    static std::string candidatesText();
    bool selectRegion(std::size_t first, std::size_t last);
    void releaseRegion();

    std::string m_programmerName;
    std::string m_parameters;
    std::string m_chip;
    std::string m_chipName;
    std::vector<std::string> m_candidates; // when the last probe found several
    flashrom_programmer *m_programmer = nullptr;
    flashrom_flashctx *m_flash = nullptr;
    flashrom_layout *m_layout = nullptr;
    bool m_libraryStarted = false;
    bool m_programmerStarted = false;

    // What the chip should hold in the regions written so far.
    std::vector<std::uint8_t> m_wanted;
    // flashrom reads into a chip-sized buffer; kept between reads.
    std::vector<std::uint8_t> m_readBack;
};

} // namespace qb::programmer
