#include "common/filelocksystem.h"

#include "common/pathtext.h"
#include "common/windowserror.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace vox::filelock {
namespace {

// The lock covers one byte far past the record, so that reading the record is never blocked.
constexpr DWORD kLockOffsetHigh = 0x7fffffff;

HANDLE HandleOf(int descriptor)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

} // namespace

Try TryLock(int descriptor, LockMode mode)
{
    const DWORD flags = (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | LOCKFILE_FAIL_IMMEDIATELY;
    OVERLAPPED at {};
    at.OffsetHigh = kLockOffsetHigh;
    if (LockFileEx(HandleOf(descriptor), flags, 0, 1, 0, &at))
        return Try::Taken;
    const DWORD code = GetLastError();
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
        return Try::Busy;
    errno = ErrnoFromWindowsError(code);
    return Try::Failed;
}

void WriteRecord(int descriptor, const std::string &record)
{
    OVERLAPPED at {};
    DWORD written = 0;
    WriteFile(HandleOf(descriptor), record.data(), static_cast<DWORD>(record.size()), &written, &at);
}

std::string ReadRecord(int descriptor, std::size_t size)
{
    std::string record(size, '\0');
    OVERLAPPED at {};
    DWORD got = 0;
    if (!ReadFile(HandleOf(descriptor), record.data(), static_cast<DWORD>(size), &got, &at))
        got = 0;
    record.resize(got);
    return record;
}

long CurrentProcess()
{
    return static_cast<long>(GetCurrentProcessId());
}

std::string CurrentProgram()
{
    wchar_t name[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, name, MAX_PATH);
    return Utf8FromPath(std::filesystem::path(std::wstring(name, length)).stem());
}

// Windows keeps no table of a file's lock holders to read: the record names the last holder.
std::vector<long> LockHolders(int)
{
    return {};
}

std::string ProgramOf(long)
{
    return {};
}

} // namespace vox::filelock
