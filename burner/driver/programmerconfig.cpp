#include "burner/driver/programmerconfig.h"

#include "burner/driver/cusbcmd.h"
#include "common/pathtext.h"
#include "common/ownfile.h"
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

// `contents` with the line of `name` set to `value` (the first such line; later ones dropped),
// or without any line of it when `value` is none.
static std::string withValue(const std::string &contents, const char *name, const std::optional<std::string> &value)
{
    std::ostringstream text;
    bool written = !value;
    std::istringstream old(contents);
    for (std::string line; std::getline(old, line);) {
        if (!setsName(line, name)) {
            text << line << '\n';
        } else if (!written) {
            text << name << '=' << *value << '\n';
            written = true;
        }
    }
    if (!written)
        text << name << '=' << *value << '\n';
    return text.str();
}

std::string ProgrammerConfig::SavedChip()
{
    return ProgrammerSettings::valueInFile(File(), programmer::FlashromChipSetting).value_or("");
}

bool ProgrammerConfig::Save(const std::string &setting, vox::Text &error, std::optional<std::string> chip)
{
    const std::filesystem::path file = File();
    // The file's other lines are kept; one that is not a plain file of its own is not touched.
    std::string contents;
    vox::Text refusal;
    bool missing = false;
    if (!vox::OwnFile::ReadSmallFile(file, contents, refusal, &missing) && !missing) {
        error = VOX_TEXT("QuickBurner", "%1 is not read: %2").arg(vox::Utf8FromPath(file)).arg(refusal);
        return false;
    }
    contents = withValue(contents, ProgrammerSetting, setting);
    if (chip)
        contents = withValue(contents, programmer::FlashromChipSetting,
                             chip->empty() ? std::nullopt : std::optional<std::string>(*chip));
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    if (code) {
        error = VOX_TEXT("QuickBurner", "Cannot make the folder %1: %2").arg(vox::Utf8FromPath(file.parent_path())).arg(code.message());
        return false;
    }
    const std::string &bytes = contents;
    return vox::SaveFile::writeWhole(
        file, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()), error);
}

namespace {

// Sets (or, given nullptr, removes) a setting of this process's environment.
void SetSetting(const char *name, const char *value)
{
#ifdef _WIN32
    ::_putenv_s(name, value ? value : "");
#else
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
#endif
}

// A setting of the environment as it was, put back when this goes.
class SettingForNow
{
public:
    SettingForNow(const char *name, const char *value) : m_name(name), m_old(vox::Utf8Environment(name))
    {
        SetSetting(name, value);
    }
    ~SettingForNow() { SetSetting(m_name, m_old ? m_old->c_str() : nullptr); }

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

} // namespace

vox::Text ProgrammerConfig::Try(C_USBCmd &driver, const std::string &setting, const std::string &chip)
{
    vox::Text loadError;
    if (!driver.LoadDriver(&loadError))
        return loadError;
    const SettingForNow chosen(ProgrammerSetting, setting.c_str());
    const SettingForNow chipNamed(programmer::FlashromChipSetting, chip.empty() ? nullptr : chip.c_str());
    driver.Close(1); // a session left from a failed open would keep the old choice
    const int handle = driver.Open(0);
    const std::string reason = handle < 0 ? driver.LastError() : std::string();
    driver.Close(handle);
    if (handle < 0 && reason.empty())
        return VOX_TEXT("QuickBurner", "the programmer did not answer");
    return vox::Text::verbatim(reason); // the driver's own words
}

} // namespace qb
