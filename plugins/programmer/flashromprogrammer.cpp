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

namespace {

// What libflashrom said during the session, caught by its log callback (libflashrom keeps
// global state, so one session at a time and one record of it).
struct FlashromMessages
{
    std::string pending;             // a line not yet ended
    std::string lastError;           // the last error or warning line
    std::string chipName;            // from "Found … flash chip "NAME" …"
    std::vector<std::string> candidates; // every chip the probe found

    void clear() { *this = {}; }
    void line(enum flashrom_log_level level, const std::string &text);
};

FlashromMessages messages;

// The quoted names in `text`, in order.
std::vector<std::string> quotedNames(const std::string &text)
{
    std::vector<std::string> names;
    for (std::size_t open = text.find('"'); open != std::string::npos; open = text.find('"', open)) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos)
            break;
        names.push_back(text.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return names;
}

void FlashromMessages::line(enum flashrom_log_level level, const std::string &text)
{
    // The probe names every definition that matches; more than one and it gives up.
    if (text.find("flash chip \"") != std::string::npos && text.rfind("Found ", 0) == 0) {
        const auto names = quotedNames(text);
        if (!names.empty()) {
            chipName = names.front();
            candidates.push_back(names.front());
        }
    }
    if (level <= FLASHROM_MSG_WARN && !text.empty()) {
        lastError = text;
        std::fprintf(stderr, "flashrom: %s\n", text.c_str());
    }
}

// libflashrom talks a lot: its lines are gathered here; only its warnings and errors reach
// standard error, and the last of them the reason of a failure.
int catchMessage(enum flashrom_log_level level, const char *format, va_list arguments)
{
    if (level > FLASHROM_MSG_INFO)
        return 0;
    char text[1024];
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    if (length < 0)
        return length;
    messages.pending += text;
    for (auto end = messages.pending.find('\n'); end != std::string::npos; end = messages.pending.find('\n')) {
        std::string line = messages.pending.substr(0, end);
        messages.pending.erase(0, end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        messages.line(level, line);
    }
    return length;
}

} // namespace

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
    messages.clear();
    m_candidates.clear();
    flashrom_set_log_callback(catchMessage);
    if (flashrom_init(1) != 0)
        return fail("libflashrom failed its self-check");
    m_libraryStarted = true;
    if (flashrom_programmer_init(&m_programmer, m_programmerName.c_str(), m_parameters.c_str()) != 0)
        return fail(withFlashromReason("cannot start the flashrom programmer \"" + m_programmerName + "\""));
    m_programmerStarted = true;
    const int probe = flashrom_flash_probe(&m_flash, m_programmer, m_chip.empty() ? nullptr : m_chip.c_str());
    if (probe != 0) {
        m_flash = nullptr;
        if (probe == 3) {
            m_candidates = messages.candidates;
            return fail(candidatesText());
        }
        return fail(m_chip.empty() ? "no flash chip found on \"" + m_programmerName + "\""
                                   : "no flash chip \"" + m_chip + "\" found on \"" + m_programmerName + "\"");
    }
    m_chipName = !messages.chipName.empty() ? messages.chipName : m_chip;
    // Each region is read back right after it is written (flashrom's own verify reads the
    // whole chip every time), so Program never reports a bad write.
    flashrom_flag_set(m_flash, FLASHROM_FLAG_VERIFY_AFTER_WRITE, false);
    flashrom_flag_set(m_flash, FLASHROM_FLAG_VERIFY_WHOLE_CHIP, false);
    m_wanted.assign(flashrom_flash_getsize(m_flash), 0xFF);
    return true;
}

std::string FlashromProgrammer::withFlashromReason(const std::string &text)
{
    return messages.lastError.empty() ? text : text + ": " + messages.lastError;
}

std::string FlashromProgrammer::candidatesText()
{
    std::string text = "several chip definitions match";
    for (std::size_t i = 0; i < messages.candidates.size(); ++i)
        text += (i == 0 ? ": \"" : ", \"") + messages.candidates[i] + '"';
    return text + "; name one in RK4500_FLASHROM_CHIP";
}

std::vector<std::string> FlashromProgrammer::chipCandidates() const
{
    return m_candidates;
}

std::string FlashromProgrammer::chipName() const
{
    return m_chipName;
}

std::uint32_t FlashromProgrammer::chipSize() const
{
    return std::uint32_t(m_wanted.size());
}

bool FlashromProgrammer::eraseRange(std::uint32_t address, std::uint32_t count)
{
    // flashrom erases the blocks each write covers, and only those, by itself.
    if (std::uint64_t(address) + count > m_wanted.size())
        return fail("erase past the end of the chip");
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
        return fail(withFlashromReason("the chip erase failed"));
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
        return fail(withFlashromReason("writing " + std::to_string(count) + " bytes at " + std::to_string(address) + " failed"));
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
        return fail(withFlashromReason("reading " + std::to_string(count) + " bytes at " + std::to_string(address) + " failed"));
    std::memcpy(data, m_readBack.data() + address, count);
    return true;
}

void FlashromProgrammer::close()
{
    if (m_flash) {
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
