#include "burner/driver/programmerconfig.h"

#include "burner/driver/cusbcmd.h"
#include "common/pathtext.h"
#include "common/regularfile.h"
#include "common/savefile.h"
#include "common/programmersettings.h"

#include <cstdlib>
#include <sstream>

namespace qb {

using programmer::ProgrammerSetting;
using programmer::ProgrammerSettings;

std::filesystem::path ProgrammerConfig::File()
{
    return ProgrammerSettings::configFile();
}

std::string ProgrammerConfig::Saved()
{
    return ProgrammerSettings::valueInFile(File(), ProgrammerSetting).value_or("");
}

std::optional<std::string> ProgrammerConfig::FromEnvironment()
{
    const char *value = std::getenv(ProgrammerSetting);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Whether `line` sets `name` (blanks around the name allowed, as the driver reads it).
static bool setsName(const std::string &line, const std::string &name)
{
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#')
        return false;
    const auto equals = line.find('=', first);
    if (equals == std::string::npos)
        return false;
    const auto last = line.find_last_not_of(" \t", equals - 1);
    return last != std::string::npos && last >= first && line.substr(first, last - first + 1) == name;
}

bool ProgrammerConfig::Save(const std::string &setting, vox::Text &error)
{
    const std::filesystem::path file = File();
    std::ostringstream text;
    bool written = false;
    // The file's other lines are kept; one that is not a plain file of its own is not touched.
    std::string contents;
    vox::Text refusal;
    bool missing = false;
    if (!vox::RegularFile::ReadSmallFile(file, contents, refusal, &missing) && !missing) {
        error = VOX_TEXT("QuickBurner", "%1 is not read: %2").arg(vox::Utf8FromPath(file)).arg(refusal);
        return false;
    }
    std::istringstream old(contents);
    for (std::string line; std::getline(old, line);) {
        if (!setsName(line, ProgrammerSetting)) {
            text << line << '\n';
        } else if (!written) {
            text << ProgrammerSetting << '=' << setting << '\n';
            written = true;
        }
    }
    if (!written)
        text << ProgrammerSetting << '=' << setting << '\n';
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    if (code) {
        error = VOX_TEXT("QuickBurner", "Cannot make the folder %1: %2").arg(vox::Utf8FromPath(file.parent_path())).arg(code.message());
        return false;
    }
    const std::string bytes = text.str();
    return vox::SaveFile::writeWhole(
        file, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()), error);
}

namespace {

// Sets (or, given nullptr, removes) the programmer setting of this process's environment.
void SetSetting(const char *value)
{
#ifdef _WIN32
    ::_putenv_s(ProgrammerSetting, value ? value : "");
#else
    if (value)
        ::setenv(ProgrammerSetting, value, 1);
    else
        ::unsetenv(ProgrammerSetting);
#endif
}

} // namespace

vox::Text ProgrammerConfig::Try(C_USBCmd &driver, const std::string &setting)
{
    vox::Text loadError;
    if (!driver.LoadDriver(&loadError))
        return loadError;
    const std::optional<std::string> chosen = FromEnvironment();
    SetSetting(setting.c_str());
    driver.Close(1); // a session left from a failed open would keep the old choice
    const int handle = driver.Open(0);
    const std::string reason = handle < 0 ? driver.LastError() : std::string();
    driver.Close(handle);
    SetSetting(chosen ? chosen->c_str() : nullptr);
    if (handle < 0 && reason.empty())
        return VOX_TEXT("QuickBurner", "the programmer did not answer");
    return vox::Text::verbatim(reason); // the driver's own words
}

} // namespace qb
