#include "common/sharedlibrary.h"

#include "common/libraryfilecheck.h"
#include "common/pathtext.h"
#include "common/windowserror.h"

#include <windows.h>

namespace vox {

SharedLibrary::~SharedLibrary()
{
    unload();
}

std::string SharedLibrary::platformFileName(const std::string &baseName)
{
    return baseName + ".dll";
}

bool SharedLibrary::load(const std::filesystem::path &path, bool forGood)
{
    unload();
    const std::filesystem::path absolute = std::filesystem::absolute(path);
    if (!CheckLibraryFile(absolute, m_error))
        return false;
    // The libraries it needs in turn come from its own folder and the system's, never from the
    // current folder or PATH.
    HMODULE module = LoadLibraryExW(absolute.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) {
        //: %1 is a library file, %2 why it cannot be loaded
        m_error = VOX_TEXT("CoreTexts", "Cannot load %1: %2").arg(Utf8FromPath(absolute)).arg(WindowsErrorText(GetLastError()));
        return false;
    }
    if (forGood) {
        HMODULE pinned = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCWSTR>(module), &pinned);
    }
    m_handle = module;
    m_error = {};
    return true;
}

void SharedLibrary::unload()
{
    if (m_handle) {
        FreeLibrary(static_cast<HMODULE>(m_handle));
        m_handle = nullptr;
    }
}

void *SharedLibrary::symbol(const char *name) const
{
    if (!m_handle)
        return nullptr;
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
}

} // namespace vox
