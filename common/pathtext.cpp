/*
 * Converts between paths and UTF-8 through std::u8string, which std::filesystem reads as UTF-8
 * whatever the local code page, and returns environment variables as strings.
 */
#include "common/pathtext.h"

#include <cstdlib>
#include <cstring>

namespace vox {

std::filesystem::path PathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::optional<std::string> Utf8Environment(const char *name)
{
#ifdef _WIN32
    // Widens the name byte by byte, which is right for ASCII names.
    const wchar_t *value = ::_wgetenv(std::wstring(name, name + std::strlen(name)).c_str());
    if (!value)
        return std::nullopt;
    return Utf8FromPath(std::filesystem::path(value));
#else
    const char *value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
#endif
}

} // namespace vox
