#include "plugins/programmer/flashromprogrammer.h"

#include "burner/driver/hx3301functions.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libflashrom.h>
}

namespace qb::programmer {

// libflashrom talks a lot; only its warnings and errors reach the user.
static int logToStandardError(enum flashrom_log_level level, const char *format, va_list arguments)
{
    if (level > FLASHROM_MSG_WARN)
        return 0;
    std::fputs("flashrom: ", stderr);
    return std::vfprintf(stderr, format, arguments);
}

FlashromProgrammer::FlashromProgrammer(std::string programmer, std::string parameters, std::string chip)
    : m_programmerName(std::move(programmer)), m_parameters(std::move(parameters)), m_chip(std::move(chip))
{
}

FlashromProgrammer::~FlashromProgrammer()
{
    close();
}

bool FlashromProgrammer::open()
{
    flashrom_set_log_callback(logToStandardError);
    if (flashrom_init(1) != 0)
        return fail("libflashrom failed its self-check");
    m_libraryStarted = true;
    if (flashrom_programmer_init(&m_programmer, m_programmerName.c_str(), m_parameters.c_str()) != 0) {
        m_programmer = nullptr;
        return fail("cannot start the flashrom programmer \"" + m_programmerName + "\"");
    }
    const int probe = flashrom_flash_probe(&m_flash, m_programmer, m_chip.empty() ? nullptr : m_chip.c_str());
    if (probe != 0) {
        m_flash = nullptr;
        return fail(probe == 3 ? "several chip definitions match: name one in RK4500_FLASHROM_CHIP"
                               : "no flash chip found on \"" + m_programmerName + "\"");
    }
    // Each region is read back right after it is written, so Program never reports a bad write.
    flashrom_flag_set(m_flash, FLASHROM_FLAG_VERIFY_AFTER_WRITE, true);
    flashrom_flag_set(m_flash, FLASHROM_FLAG_VERIFY_WHOLE_CHIP, false);
    m_wanted.assign(flashrom_flash_getsize(m_flash), 0xFF);
    m_contentKnown = false;
    m_writtenFirst = m_writtenEnd = 0;
    return true;
}

bool FlashromProgrammer::setFlashInfo(int code)
{
    return code == hx3301::SpiFlashCode ? true : fail("only SPI flash (code 5) is supported");
}

bool FlashromProgrammer::eraseChip()
{
    releaseRegion();
    if (flashrom_flash_erase(m_flash) != 0)
        return fail("the chip erase failed");
    std::fill(m_wanted.begin(), m_wanted.end(), 0xFF);
    m_known = m_wanted;
    m_contentKnown = true;
    return true;
}

bool FlashromProgrammer::selectRegion(std::size_t first, std::size_t last)
{
    releaseRegion();
    if (flashrom_layout_new(&m_layout) != 0) {
        m_layout = nullptr;
        return false;
    }
    if (flashrom_layout_add_region(m_layout, first, last, "chunk") != 0
        || flashrom_layout_include_region(m_layout, "chunk") != 0) {
        releaseRegion();
        return false;
    }
    flashrom_layout_set(m_flash, m_layout);
    return true;
}

void FlashromProgrammer::releaseRegion()
{
    // The flash context only points at the layout: unset it before it goes.
    if (m_flash)
        flashrom_layout_set(m_flash, nullptr);
    if (m_layout) {
        flashrom_layout_release(m_layout);
        m_layout = nullptr;
    }
}

bool FlashromProgrammer::writeRegion(std::uint32_t address, std::uint32_t count)
{
    if (!selectRegion(address, std::size_t(address) + count - 1))
        return fail("cannot set up the write region");
    const int result = flashrom_image_write(m_flash, m_wanted.data(), m_wanted.size(),
                                            m_contentKnown ? m_known.data() : nullptr);
    releaseRegion();
    if (result != 0)
        return fail("writing " + std::to_string(count) + " bytes at " + std::to_string(address) + " failed");
    if (m_contentKnown)
        std::memcpy(m_known.data() + address, m_wanted.data() + address, count);
    return true;
}

bool FlashromProgrammer::program(const std::uint8_t *data, std::uint32_t count, std::uint32_t address,
                                 std::uint32_t &written)
{
    written = 0;
    if (std::uint64_t(address) + count > m_wanted.size())
        return fail("write past the end of the chip");
    if (count == 0)
        return true;
    std::memcpy(m_wanted.data() + address, data, count);
    if (!writeRegion(address, count))
        return false;
    if (m_writtenEnd == m_writtenFirst) {
        m_writtenFirst = address;
        m_writtenEnd = std::size_t(address) + count;
    } else {
        m_writtenFirst = std::min<std::size_t>(m_writtenFirst, address);
        m_writtenEnd = std::max<std::size_t>(m_writtenEnd, std::size_t(address) + count);
    }
    written = count;
    return true;
}

bool FlashromProgrammer::verifyWritten()
{
    if (m_writtenEnd == m_writtenFirst)
        return true;
    if (!selectRegion(m_writtenFirst, m_writtenEnd - 1))
        return fail("cannot set up the verify region");
    const int result = flashrom_image_verify(m_flash, m_wanted.data(), m_wanted.size());
    releaseRegion();
    return result == 0 ? true : fail("the flash does not hold what was written");
}

void FlashromProgrammer::close()
{
    if (m_flash) {
        if (!verifyWritten())
            std::fprintf(stderr, "flashrom: %s\n", errorString().c_str());
        flashrom_flash_release(m_flash);
        m_flash = nullptr;
    }
    if (m_programmer) {
        flashrom_programmer_shutdown(m_programmer);
        m_programmer = nullptr;
    }
    if (m_libraryStarted) {
        flashrom_shutdown();
        m_libraryStarted = false;
    }
    m_wanted = {};
    m_known = {};
}

} // namespace qb::programmer
