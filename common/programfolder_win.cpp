/*
 * Asks Windows for the running executable's path, doubling the buffer until the name fits, and
 * answers its parent folder.
 */
#include "common/programfolder.h"

#include <string>
#include <windows.h>

namespace vox {

std::filesystem::path ProgramFolder()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            std::error_code error;
            return std::filesystem::current_path(error);
        }
        // A cut name fills the buffer, so only a smaller length proves it whole.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2); // a long path: the name was cut
    }
}

} // namespace vox
