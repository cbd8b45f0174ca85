#include "plugins/programmer/flashromprogrammer.h"

#include "common/plugins/hx3301functions.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libflashrom.h>
}

#ifdef __GLIBC__
#include <malloc.h>
#endif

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
    // A failed start leaves nothing behind, so that the next attempt starts afresh.
    if (start())
        return true;
    close();
    return false;
}

bool FlashromProgrammer::start()
{
#ifdef __GLIBC__
    // libflashrom allocates chip-sized buffers on every write and verify. glibc would soon move
    // such blocks from fresh mappings onto the heap and reuse them, so that the pages each
    // chunk touches pile up and memory grows with the file. A fixed threshold keeps them mapped.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    flashrom_set_log_callback(logToStandardError);
    if (flashrom_init(1) != 0)
        return fail("libflashrom failed its self-check");
    m_libraryStarted = true;
    if (flashrom_programmer_init(&m_programmer, m_programmerName.c_str(), m_parameters.c_str()) != 0)
        return fail("cannot start the flashrom programmer \"" + m_programmerName + "\"");
    m_programmerStarted = true;
    const int probe = flashrom_flash_probe(&m_flash, m_programmer, m_chip.empty() ? nullptr : m_chip.c_str());
    if (probe != 0) {
        m_flash = nullptr;
        return fail(probe == 3 ? "several chip definitions match: name one in RK4500_FLASHROM_CHIP"
                               : "no flash chip found on \"" + m_programmerName + "\"");
    }
    // Each region is read back right after it is written (flashrom's own verify reads the
    // whole chip every time), so Program never reports a bad write.
    flashrom_flag_set(m_flash, FLASHROM_FLAG_VERIFY_AFTER_WRITE, false);
    flashrom_flag_set(m_flash, FLASHROM_FLAG_VERIFY_WHOLE_CHIP, false);
    m_wanted.assign(flashrom_flash_getsize(m_flash), 0xFF);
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
    // flashrom reads the region's erase blocks itself: a reference copy of the whole chip
    // would cost a chip-sized copy on every chunk.
    const int written = flashrom_image_write(m_flash, m_wanted.data(), m_wanted.size(), nullptr);
    const int verified = written == 0 ? flashrom_image_verify(m_flash, m_wanted.data(), m_wanted.size()) : -1;
    releaseRegion();
    if (written != 0)
        return fail("writing " + std::to_string(count) + " bytes at " + std::to_string(address) + " failed");
    if (verified != 0)
        return fail("the " + std::to_string(count) + " bytes at " + std::to_string(address) + " do not read back");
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

bool FlashromProgrammer::read(std::uint8_t *data, std::uint32_t count, std::uint32_t address)
{
    if (std::uint64_t(address) + count > m_wanted.size())
        return fail("read past the end of the chip");
    if (count == 0)
        return true;
    if (!selectRegion(address, std::size_t(address) + count - 1))
        return fail("cannot set up the read region");
    m_readBack.resize(m_wanted.size());
    const int result = flashrom_image_read(m_flash, m_readBack.data(), m_readBack.size());
    releaseRegion();
    if (result != 0)
        return fail("reading " + std::to_string(count) + " bytes at " + std::to_string(address) + " failed");
    std::memcpy(data, m_readBack.data() + address, count);
    return true;
}

bool FlashromProgrammer::verifyWritten()
{
    // Region by region: flashrom reads every included byte into memory at once, and the
    // memory a download takes must not grow with the file.
    for (std::size_t first = m_writtenFirst; first < m_writtenEnd; first += hx3301::ChunkSize) {
        const std::size_t last = std::min(first + hx3301::ChunkSize, m_writtenEnd) - 1;
        if (!selectRegion(first, last))
            return fail("cannot set up the verify region");
        const int result = flashrom_image_verify(m_flash, m_wanted.data(), m_wanted.size());
        releaseRegion();
        if (result != 0)
            return fail("the flash does not hold what was written at " + std::to_string(first));
    }
    return true;
}

void FlashromProgrammer::close()
{
    if (m_flash) {
        if (!verifyWritten())
            std::fprintf(stderr, "flashrom: %s\n", errorString().c_str());
        flashrom_flash_release(m_flash);
        m_flash = nullptr;
    }
    // libflashrom may leave the programmer pointer empty: whether it started is tracked here.
    if (m_programmerStarted) {
        flashrom_programmer_shutdown(m_programmer);
        m_programmer = nullptr;
        m_programmerStarted = false;
    }
    if (m_libraryStarted) {
        flashrom_shutdown();
        m_libraryStarted = false;
    }
    m_wanted = {};
    m_readBack = {};
}

} // namespace qb::programmer
