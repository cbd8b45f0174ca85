#include "common/filelock.h"

#include "common/pathtext.h"
#include "common/windowserror.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <thread>
#include <windows.h>

namespace vox {
namespace {

// The holder's record, as on Linux: "PROCESS-ID PROGRAM", padded to a fixed size.
constexpr std::size_t kRecordSize = 64;
constexpr std::chrono::milliseconds kRetryInterval{20};
// The lock covers one byte far past the record, so that reading the record is never blocked.
constexpr DWORD kLockOffsetHigh = 0x7fffffff;

std::string holderRecord()
{
    wchar_t name[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, name, MAX_PATH);
    const std::string program = Utf8FromPath(std::filesystem::path(std::wstring(name, length)).stem());
    std::string record = std::to_string(GetCurrentProcessId()) + " " + program;
    record.resize(kRecordSize - 1, ' ');
    return record + "\n";
}

HANDLE HandleOf(int descriptor)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

bool LockRange(HANDLE handle, DWORD flags)
{
    OVERLAPPED at {};
    at.OffsetHigh = kLockOffsetHigh;
    return LockFileEx(handle, flags, 0, 1, 0, &at);
}

} // namespace

FileLock::FileLock(std::filesystem::path lockFile)
    : m_path(std::move(lockFile))
{
}

FileLock::~FileLock()
{
    release();
}

// Never through a link, and only a plain file will do. A lock file this program may not write
// still locks when opened for reading.
int FileLock::openLockFile()
{
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE handle = CreateFileW(m_path.c_str(), GENERIC_READ | GENERIC_WRITE, kShare, nullptr, OPEN_ALWAYS, kFlags, nullptr);
    if (handle == INVALID_HANDLE_VALUE &&
        (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT))
        handle = CreateFileW(m_path.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING, kFlags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoFromWindowsError(GetLastError());
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION information {};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        CloseHandle(handle);
        errno = EINVAL;
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (descriptor < 0)
        CloseHandle(handle);
    return descriptor;
}

FileLock::Outcome FileLock::acquire(LockMode mode, std::chrono::milliseconds wait)
{
    release();
    m_holderProcess = 0;
    m_holderProgram.clear();
    m_errorNumber = 0;
    const int descriptor = openLockFile();
    if (descriptor < 0) {
        m_errorNumber = errno;
        return Outcome::Unavailable;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const DWORD flags = (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | LOCKFILE_FAIL_IMMEDIATELY;
    while (!LockRange(HandleOf(descriptor), flags)) {
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) {
            m_errorNumber = ErrnoFromWindowsError(GetLastError());
            ::_close(descriptor);
            return Outcome::Unavailable;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            readHolder(descriptor);
            ::_close(descriptor);
            return Outcome::Busy;
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
    m_descriptor = descriptor;
    m_mode = mode;
    writeHolder();
    return Outcome::Acquired;
}

void FileLock::release()
{
    if (m_descriptor >= 0)
        ::_close(m_descriptor); // closing the handle drops the lock
    m_descriptor = -1;
}

void FileLock::writeHolder()
{
    const std::string record = holderRecord();
    OVERLAPPED at {};
    DWORD written = 0;
    WriteFile(HandleOf(m_descriptor), record.data(), static_cast<DWORD>(record.size()), &written, &at);
}

// Windows keeps no table of a file's lock holders to read: the record names the last holder.
void FileLock::readHolder(int descriptor)
{
    char record[kRecordSize + 1] = {};
    OVERLAPPED at {};
    DWORD got = 0;
    if (!ReadFile(HandleOf(descriptor), record, kRecordSize, &got, &at) || got == 0)
        return;
    char *end = nullptr;
    const long recorded = std::strtol(record, &end, 10);
    if (recorded <= 0 || *end != ' ')
        return;
    std::string program(end + 1, static_cast<std::size_t>(got) - static_cast<std::size_t>(end + 1 - record));
    program.erase(program.find_last_not_of(" \n") + 1);
    if (program.empty())
        return;
    m_holderProcess = recorded;
    m_holderProgram = program;
}

} // namespace vox
