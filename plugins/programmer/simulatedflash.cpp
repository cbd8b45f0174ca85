#include "plugins/programmer/simulatedflash.h"

#include "common/pathtext.h"
#include "common/plugins/hx3301functions.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace qb::programmer {

// A typical 64 Mbit SPI NOR chip erases in about 20 s; a USB full-speed HID programmer moves
// about 64 KiB/s.
static constexpr double EraseSecondsPerMiB = 2.5;
static constexpr double WriteBytesPerSecond = 64.0 * 1024;

static void takeTime(bool realistic, double seconds)
{
    if (realistic)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

SimulatedFlash::SimulatedFlash(Options options) : m_options(std::move(options))
{
}

SimulatedFlash::~SimulatedFlash()
{
    close();
}

#ifdef _WIN32
// Windows: the same exclusive lock with LockFileEx, on a byte far past the chip's contents.
bool SimulatedFlash::lockChip()
{
    std::error_code ignored;
    if (m_options.chipFile.has_parent_path())
        std::filesystem::create_directories(m_options.chipFile.parent_path(), ignored);
    HANDLE handle = CreateFileW(m_options.chipFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return fail("cannot open the chip file " + vox::Utf8FromPath(m_options.chipFile));
    OVERLAPPED at{};
    at.OffsetHigh = 0x7fffffff;
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        m_lock = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
        return true;
    }
    CloseHandle(handle);
    return failBusy("the programmer is busy: another session has the simulated chip " +
                    vox::Utf8FromPath(m_options.chipFile) + " open");
}

void SimulatedFlash::unlockChip()
{
    if (m_lock >= 0)
        ::_close(m_lock); // ends the lock
    m_lock = -1;
}
#else
bool SimulatedFlash::lockChip()
{
    std::error_code ignored;
    if (m_options.chipFile.has_parent_path())
        std::filesystem::create_directories(m_options.chipFile.parent_path(), ignored);
    m_lock = ::open(m_options.chipFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_lock < 0)
        return fail("cannot open the chip file " + m_options.chipFile.string() + ": " + std::strerror(errno));
    if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0)
        return true;
    const int error = errno;
    unlockChip();
    if (error == EWOULDBLOCK)
        return failBusy("the programmer is busy: another session has the simulated chip " +
                        m_options.chipFile.string() + " open");
    return fail("cannot lock the chip file " + m_options.chipFile.string() + ": " + std::strerror(error));
}

void SimulatedFlash::unlockChip()
{
    if (m_lock >= 0)
        ::close(m_lock); // ends the lock
    m_lock = -1;
}
#endif

bool SimulatedFlash::prepareChipFile(const std::filesystem::path &file, std::uint32_t size, std::string &error)
{
    std::error_code code;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), code);
    const std::uintmax_t current = std::filesystem::exists(file, code) ? std::filesystem::file_size(file, code) : 0;
    if (code) {
        error = "cannot use the chip file " + vox::Utf8FromPath(file) + ": " + code.message();
        return false;
    }
    if (current == size)
        return true;
    if (current > size) {
        std::filesystem::resize_file(file, size, code);
    } else {
        std::ofstream grow(file, std::ios::binary | std::ios::app);
        const std::vector<char> erased(64 * 1024, char(0xFF));
        for (std::uintmax_t left = size - current; grow && left > 0;) {
            const std::size_t part = std::size_t(std::min<std::uintmax_t>(left, erased.size()));
            grow.write(erased.data(), std::streamsize(part));
            left -= part;
        }
        if (!grow.flush())
            code = std::make_error_code(std::errc::io_error);
    }
    if (code) {
        error = "cannot make the chip file " + vox::Utf8FromPath(file) + ": " + code.message();
        return false;
    }
    return true;
}

bool SimulatedFlash::open()
{
    if (m_options.faults.unplugged)
        return fail("the simulated programmer is unplugged");
    if (m_opens++ < m_options.faults.failingOpens)
        return fail("the simulated programmer fails this open");
    if (m_lock >= 0)
        return failBusy("the programmer is busy: this session has it open already");
    // The lock first: the chip file is resized only by the session that holds it.
    if (!lockChip())
        return false;
    std::string error;
    if (!prepareChipFile(m_options.chipFile, m_options.chipSize, error)) {
        unlockChip();
        return fail(error);
    }
    m_chip.open(m_options.chipFile, std::ios::in | std::ios::out | std::ios::binary);
    if (!m_chip) {
        unlockChip();
        return fail("cannot open the chip file " + vox::Utf8FromPath(m_options.chipFile));
    }
    m_writes = 0;
    return true;
}

bool SimulatedFlash::setFlashInfo(int code)
{
    if (m_options.faults.setInfoFails)
        return fail("the simulated programmer refuses the flash information");
    if (code != hx3301::SpiFlashCode)
        return fail("the simulated chip is SPI flash (code 5), not code " + std::to_string(code));
    return true;
}

bool SimulatedFlash::eraseChip()
{
    if (m_options.faults.eraseFails)
        return fail("the simulated erase fails");
    takeTime(m_options.realisticTiming, EraseSecondsPerMiB * m_options.chipSize / (1024.0 * 1024.0));
    if (m_options.faults.skipErase)
        return true;
    const std::vector<char> erased(64 * 1024, char(0xFF));
    m_chip.seekp(0);
    for (std::uint32_t done = 0; done < m_options.chipSize && m_chip;) {
        const std::uint32_t part = std::min<std::uint32_t>(m_options.chipSize - done, std::uint32_t(erased.size()));
        m_chip.write(erased.data(), part);
        done += part;
    }
    return m_chip.flush() ? true : fail("cannot erase the chip file");
}

bool SimulatedFlash::program(const std::uint8_t *data, std::uint32_t count, std::uint32_t address,
                             std::uint32_t &written)
{
    written = 0;
    ++m_writes;
    if (std::uint64_t(address) + count > m_options.chipSize)
        return fail("write past the end of the simulated chip");
    if (m_writes == m_options.faults.failingWrite)
        return fail("the simulated write fails");
    const std::uint32_t length = m_writes == m_options.faults.shortWrite ? count / 2 : count;

    // NOR programming only clears bits.
    std::vector<char> cells(length);
    m_chip.seekg(address);
    m_chip.read(cells.data(), length);
    bool holdsData = true;
    for (std::uint32_t i = 0; i < length; ++i) {
        cells[i] = char(std::uint8_t(cells[i]) & data[i]);
        holdsData = holdsData && std::uint8_t(cells[i]) == data[i];
    }
    // A weak cell: the byte lands flipped after the programmer's read-back passed.
    const auto flipped = m_options.faults.flippedByte;
    if (flipped && *flipped >= address && *flipped - address < length)
        cells[*flipped - address] = char(~std::uint8_t(cells[*flipped - address]));
    m_chip.seekp(address);
    m_chip.write(cells.data(), length);
    if (!m_chip.flush())
        return fail("cannot write the chip file");
    takeTime(m_options.realisticTiming, length / WriteBytesPerSecond);
    written = length;
    // The programmer reads the page back: bits that were already cleared show as a bad write.
    if (!holdsData)
        return fail("verify failed: the chip was not erased at " + std::to_string(address));
    return true;
}

bool SimulatedFlash::read(std::uint8_t *data, std::uint32_t count, std::uint32_t address)
{
    if (std::uint64_t(address) + count > m_options.chipSize)
        return fail("read past the end of the simulated chip");
    m_chip.seekg(address);
    m_chip.read(reinterpret_cast<char *>(data), count);
    if (!m_chip) {
        m_chip.clear();
        return fail("cannot read the chip file");
    }
    return true;
}

void SimulatedFlash::close()
{
    m_chip.close();
    unlockChip();
}

} // namespace qb::programmer
