/*
 * Renames, swaps and doubles files through Win32 calls. Failures of MoveFileExW pass through one
 * helper that turns the thread's last error into an errno value, so it has to run before another
 * Win32 call can change that error.
 */
#include "common/filemove.h"

#include "common/windowserror.h"

#include <cerrno>
#include <system_error>
#include <windows.h>

namespace vox {
namespace {

int LastErrno()
{
    return ErrnoFromWindowsError(GetLastError());
}

} // namespace

int MoveWithoutReplacing(const std::filesystem::path &from, const std::filesystem::path &to)
{
    // Without MOVEFILE_REPLACE_EXISTING a file at `to` stops the move.
    return MoveFileExW(from.c_str(), to.c_str(), 0) ? 0 : LastErrno();
}

int ExchangeFiles(const std::filesystem::path &one, const std::filesystem::path &other)
{
    // With flags 0, a file already standing at this name stops the first rename, before either
    // file has moved.
    const std::filesystem::path between = one.wstring() + L".exchange";
    if (!MoveFileExW(one.c_str(), between.c_str(), 0))
        return LastErrno();
    if (!MoveFileExW(other.c_str(), one.c_str(), 0)) {
        // Kept before the undo below, whose own result would overwrite the last error.
        const int code = LastErrno();
        MoveFileExW(between.c_str(), one.c_str(), 0);
        return code;
    }
    return MoveFileExW(between.c_str(), other.c_str(), 0) ? 0 : LastErrno();
}

int KeepSecondName(const std::filesystem::path &existing, const std::filesystem::path &link)
{
    if (CreateHardLinkW(link.c_str(), existing.c_str(), nullptr))
        return 0;
    // Whatever stopped the hard link, a copy is tried; copy_options::none makes an existing `link`
    // an error.
    std::error_code error;
    std::filesystem::copy_file(existing, link, std::filesystem::copy_options::none, error);
    return error ? error.value() : 0;
}

} // namespace vox
