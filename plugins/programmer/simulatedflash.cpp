/*
 * Simulates an SPI NOR chip and its programmer on an ordinary file whose bytes are the chip's
 * contents. Opening locks the file against other sessions, opens a stream on it and settles the
 * chip size; closing gives up the stream and then the lock. Erasing writes 0xFF and programming
 * can only clear bits, so a range must be erased before new data will hold. The configured faults
 * and delays are applied inside these operations, and the lock descriptor also marks whether the
 * chip is open.
 */
#include "plugins/programmer/simulatedflash.h"

#include "common/pathtext.h"
#include "common/plugins/hx3301functions.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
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

// A typical 64 Mbit SPI NOR chip erases whole in about 20 s, a 64 KiB block in 150 ms and a
// 4 KiB sector in 45 ms; a USB full-speed HID programmer writes about 64 KiB/s and reads about
// twice as fast.
static constexpr double EraseSecondsPerMiB = 2.5;
static constexpr double BlockEraseSeconds = 0.150;
static constexpr double SectorEraseSeconds = 0.045;
static constexpr double WriteBytesPerSecond = 64.0 * 1024;
static constexpr double ReadBytesPerSecond = 128.0 * 1024;

// Sleeps on the calling thread. The driver calls in with its session lock held, so its other calls
// that need that lock wait as well.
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
    // Calling this after an explicit close is harmless: unlockChip skips a descriptor of -1.
    close();
}

#ifdef _WIN32
// Windows: the same exclusive lock with LockFileEx, on a byte far past the chip's contents.
bool SimulatedFlash::lockChip()
{
    // A folder that could not be made shows up as a failure to open the file just below, so the
    // code here is dropped.
    std::error_code ignored;
    if (m_options.chipFile.has_parent_path())
        std::filesystem::create_directories(m_options.chipFile.parent_path(), ignored);
    HANDLE handle = CreateFileW(m_options.chipFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return fail("cannot open the chip file " + vox::Utf8FromPath(m_options.chipFile));
    OVERLAPPED at{};
    // Windows enforces byte-range locks on reads and writes through other handles, m_chip's
    // included, so the locked byte must lie outside the data.
    at.OffsetHigh = 0x7fffffff;
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        // The descriptor takes over the handle, so _close later closes both.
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
    // flock belongs to this one open of the file, so a second open conflicts even within the same
    // process, while closing m_chip's own descriptor leaves the lock in place. LOCK_NB makes a
    // held lock fail at once instead of waiting.
    if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0)
        return true;
    // Saved first because closing the descriptor may change errno.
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

// Runs with the lock held and m_chip open. lockChip creates a file that does not exist, so a size
// of zero means a new chip; a file with contents keeps them and sets the chip's size itself.
bool SimulatedFlash::useChipFile()
{
    std::error_code code;
    const std::uintmax_t current = std::filesystem::file_size(m_options.chipFile, code);
    if (code)
        return fail("cannot use the chip file " + vox::Utf8FromPath(m_options.chipFile) + ": " + code.message());
    if (current > 0) {
        if (current > std::numeric_limits<std::uint32_t>::max())
            return failSettings("the chip file " + vox::Utf8FromPath(m_options.chipFile) + " is larger than 4 GiB");
        if (m_options.chipSize && *m_options.chipSize != current)
            return failSettings("the chip file " + vox::Utf8FromPath(m_options.chipFile) + " holds a chip of "
                                + std::to_string(current) + " bytes, not the " + std::to_string(*m_options.chipSize)
                                + " bytes RK4500_SIM_SIZE names: remove the file for a new chip, or change the setting");
        m_size = std::uint32_t(current);
        return true;
    }
    // A new chip comes erased.
    m_size = m_options.chipSize.value_or(DefaultChipSize);
    return fill(0, m_size) || fail("cannot make the chip file " + vox::Utf8FromPath(m_options.chipFile));
}

bool SimulatedFlash::fill(std::uint32_t address, std::uint32_t count)
{
    static const std::vector<char> erased(BlockSize, char(0xFF));
    // Clears an earlier stream failure, which would otherwise make the seek and the writes do
    // nothing.
    m_chip.clear();
    m_chip.seekp(address);
    for (std::uint32_t done = 0; done < count && m_chip;) {
        const std::uint32_t part = std::min<std::uint32_t>(count - done, BlockSize);
        m_chip.write(erased.data(), part);
        done += part;
    }
    return bool(m_chip.flush());
}

std::string SimulatedFlash::chipName() const
{
    return "Simulated SPI NOR";
}

bool SimulatedFlash::open()
{
    if (m_options.faults.unplugged)
        return fail("the simulated programmer is unplugged");
    // Counts this attempt whether or not it fails: with open-fails=2 the counter reads 0, 1, 2, so
    // the third open gets through. The driver keeps the back end across failed Opens, which is
    // what lets the count advance.
    if (m_opens++ < m_options.faults.failingOpens)
        return fail("the simulated programmer fails this open");
    if (m_lock >= 0)
        return failBusy("the programmer is busy: this session has it open already");
    // The lock first: a new chip file is made only by the session that holds it.
    if (!lockChip())
        return false;
    // This mode neither creates nor truncates the file, so existing chip contents survive.
    m_chip.open(m_options.chipFile, std::ios::in | std::ios::out | std::ios::binary);
    if (!m_chip) {
        unlockChip();
        return fail("cannot open the chip file " + vox::Utf8FromPath(m_options.chipFile));
    }
    if (!useChipFile()) {
        close();
        return false;
    }
    // The write faults count Program calls from this open.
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
    // The erase-slow delay applies even when realistic timing is off.
    takeTime(true, m_options.faults.eraseMilliseconds / 1000.0);
    // An 8 MiB chip takes 2.5 * 8 = 20 seconds.
    takeTime(m_options.realisticTiming, EraseSecondsPerMiB * m_size / (1024.0 * 1024.0));
    if (m_options.faults.skipErase)
        return true;
    return fill(0, m_size) || fail("cannot erase the chip file");
}

bool SimulatedFlash::eraseRange(std::uint32_t address, std::uint32_t count)
{
    if (m_options.faults.eraseFails)
        return fail("the simulated erase fails");
    // Added in 64 bits, because a 32-bit sum could wrap: 0xFFFFFFF0 + 0x20 would become 0x10 and
    // pass the check.
    if (std::uint64_t(address) + count > m_size)
        return fail("erase past the end of the simulated chip");
    takeTime(true, m_options.faults.eraseMilliseconds / 1000.0);
    // Whole 64 KiB blocks where they fit, 4 KiB sectors around them, as a programmer erases.
    // A chip file of an odd size ends inside its last sector.
    std::uint32_t at = address / SectorSize * SectorSize;
    // Rounds the end up to a sector boundary. Erasing 0x12000 bytes from 0xF000 gives an end of
    // 0x21000 and three steps: a sector at 0xF000, a block at 0x10000 and a sector at 0x20000.
    const std::uint64_t end =
        std::min<std::uint64_t>((std::uint64_t(address) + count + SectorSize - 1) / SectorSize * SectorSize, m_size);
    while (at < end) {
        const bool block = at % BlockSize == 0 && end - at >= BlockSize;
        const auto size = std::uint32_t(std::min<std::uint64_t>(block ? BlockSize : SectorSize, end - at));
        takeTime(m_options.realisticTiming, block ? BlockEraseSeconds : SectorEraseSeconds);
        if (!m_options.faults.skipErase && !fill(at, size))
            return fail("cannot erase the chip file");
        at += size;
    }
    return true;
}

bool SimulatedFlash::program(const std::uint8_t *data, std::uint32_t count, std::uint32_t address,
                             std::uint32_t &written)
{
    written = 0;
    // Counted before the fault checks, so the first call is number 1 and a fault setting of 0
    // matches no call.
    ++m_writes;
    if (std::uint64_t(address) + count > m_size)
        return fail("write past the end of the simulated chip");
    if (m_writes == m_options.faults.failingWrite)
        return fail("the simulated write fails");
    // A short write still returns success; the caller can tell only by comparing written with
    // count, as HX3301Program does.
    const std::uint32_t length = m_writes == m_options.faults.shortWrite ? count / 2 : count;

    // NOR programming only clears bits.
    std::vector<char> cells(length);
    m_chip.seekg(address);
    m_chip.read(cells.data(), length);
    bool holdsData = true;
    for (std::uint32_t i = 0; i < length; ++i) {
        // An erased cell of 0xFF takes the data as it is. A cell of 0xF0 given 0x3C becomes 0x30,
        // which differs from the data and fails the verify below.
        cells[i] = char(std::uint8_t(cells[i]) & data[i]);
        holdsData = holdsData && std::uint8_t(cells[i]) == data[i];
    }
    // A weak cell: the byte lands flipped after the programmer's read-back passed.
    const auto flipped = m_options.faults.flippedByte;
    // The first comparison keeps the unsigned subtraction from wrapping. For a write of 256 bytes
    // at 256, a flipped byte at 300 is cell 44.
    if (flipped && *flipped >= address && *flipped - address < length)
        cells[*flipped - address] = char(~std::uint8_t(cells[*flipped - address]));
    // The seek is also needed because a file stream may not switch from reading to writing without
    // repositioning.
    m_chip.seekp(address);
    m_chip.write(cells.data(), length);
    if (!m_chip.flush())
        return fail("cannot write the chip file");
    takeTime(m_options.realisticTiming, length / WriteBytesPerSecond);
    // Set before the verify result, so a failed verify still reports the bytes that were written.
    written = length;
    // The programmer reads the page back: bits that were already cleared show as a bad write.
    if (!holdsData)
        return fail("verify failed: the chip was not erased at " + std::to_string(address));
    return true;
}

bool SimulatedFlash::read(std::uint8_t *data, std::uint32_t count, std::uint32_t address)
{
    if (std::uint64_t(address) + count > m_size)
        return fail("read past the end of the simulated chip");
    takeTime(m_options.realisticTiming, count / ReadBytesPerSecond);
    m_chip.seekg(address);
    m_chip.read(reinterpret_cast<char *>(data), count);
    if (!m_chip) {
        // A failed state would stick to the stream and make later reads fail too.
        m_chip.clear();
        return fail("cannot read the chip file");
    }
    return true;
}

void SimulatedFlash::close()
{
    // The stream closes first, so its buffered data is in the file before another session can take
    // the lock.
    m_chip.close();
    unlockChip();
}

} // namespace qb::programmer
