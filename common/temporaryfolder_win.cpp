/*
 * Makes a randomly named folder, with rights for the current user alone where those can be built,
 * and finds the system's folder for temporary files. create() prepares the rights first, then
 * tries names until CreateDirectoryW accepts one. The new path is kept in m_path, from which the
 * destructor removes it, and listed with TemporaryFiles.
 */
#include "common/temporaryfolder.h"

#include "common/pathtext.h"
#include "common/temporaryfiles.h"
#include "common/windowserror.h"

#include <memory>
#include <random>
#include <windows.h>
#include <sddl.h>

namespace vox {
namespace {

using TempPathFunction = DWORD(WINAPI *)(DWORD, LPWSTR);

// GetTempPath2W where the system has it (a SYSTEM process gets a folder of its own), else
// GetTempPathW.
TempPathFunction TempPathOfSystem()
{
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    FARPROC second = kernel ? GetProcAddress(kernel, "GetTempPath2W") : nullptr;
    return second ? reinterpret_cast<TempPathFunction>(reinterpret_cast<void *>(second)) : &GetTempPathW;
}

// A security descriptor that gives this user alone full access, inherited by what the folder holds.
struct LocalDeleter
{
    void operator()(void *memory) const { LocalFree(memory); }
};
std::unique_ptr<void, LocalDeleter> OwnerOnlyDescriptor()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return nullptr;
    DWORD size = 0;
    // Without a buffer this call only reports the size needed; a size still 0 skips the second
    // call, and the null sid then makes the function return nullptr.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    wchar_t *sid = nullptr;
    if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid, &sid);
    CloseHandle(token);
    if (!sid)
        return nullptr;
    // D:P blocks rights inherited from the parent folder, and OICI passes this single entry on to
    // files and subfolders made inside.
    const std::wstring text = L"D:P(A;OICI;FA;;;" + std::wstring(sid) + L")";
    LocalFree(sid);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return nullptr;
    return std::unique_ptr<void, LocalDeleter>(descriptor);
}

} // namespace

std::filesystem::path TemporaryFolder::SystemFolder(std::error_code &error)
{
    error.clear();
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = TempPathOfSystem()(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) {
        error = std::error_code(ErrnoFromWindowsError(GetLastError()), std::generic_category());
        return {};
    }
    return std::filesystem::path(std::wstring(folder, length));
}

bool TemporaryFolder::create(const std::filesystem::path &parent, const std::string &prefix, Text &error)
{
    const std::unique_ptr<void, LocalDeleter> descriptor = OwnerOnlyDescriptor();
    // Only borrows the descriptor, which must stay alive until the last CreateDirectoryW.
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
    std::random_device seed;
    std::mt19937_64 random(seed());
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Starting with the one code that allows a retry lets the loop begin; a different failure ends
    // it at once, and the last code goes into the message.
    unsigned long code = ERROR_ALREADY_EXISTS;
    // A name nobody holds, made in one step: CreateDirectoryW fails on one that exists.
    for (int attempt = 0; attempt < 100 && code == ERROR_ALREADY_EXISTS; ++attempt) {
        std::string name = prefix;
        // sizeof counts the closing zero, so the remainder is taken by 36 and picks index 0 to 35.
        for (int k = 0; k < 6; ++k)
            name += kLetters[random() % (sizeof kLetters - 1)];
        const std::filesystem::path folder = parent / PathFromUtf8(name);
        if (CreateDirectoryW(folder.c_str(), descriptor ? &attributes : nullptr)) {
            m_path = folder;
            TemporaryFiles::add(m_path);
            return true;
        }
        code = GetLastError();
    }
    //: %1 is a folder, %2 the system's reason
    error = VOX_TEXT("CoreTexts", "Cannot make a folder in %1: %2").arg(Utf8FromPath(parent)).arg(WindowsErrorText(code));
    return false;
}

} // namespace vox
