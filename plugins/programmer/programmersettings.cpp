/*
 * Looks up named settings, first in the environment and then in a NAME=value text file in the
 * user's configuration folder. The file is read again on each lookup that reaches it, so an edit
 * takes effect without a restart.
 */
#include "plugins/programmer/programmersettings.h"

#include <cstdlib>
#include <fstream>

namespace qb::programmer {

static constexpr const char *OurFolderName = "rk4500-speechkit";

// An empty variable counts as unset. Without HOME the path becomes relative to the working
// directory.
static std::filesystem::path userFolder(const char *variable, const char *homeRelative)
{
    const char *explicitFolder = std::getenv(variable);
    if (explicitFolder && *explicitFolder)
        return explicitFolder;
    const char *home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / homeRelative;
}

std::filesystem::path ProgrammerSettings::configFile()
{
    return userFolder("XDG_CONFIG_HOME", ".config") / OurFolderName / "programmer.conf";
}

std::filesystem::path ProgrammerSettings::dataFolder()
{
    return userFolder("XDG_DATA_HOME", ".local/share") / OurFolderName;
}

static std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<std::string> ProgrammerSettings::valueInFile(const std::filesystem::path &file, const std::string &name)
{
    // A file that cannot be opened yields no lines, so it reads as a setting that is not there.
    std::ifstream stream(file);
    std::string line;
    std::optional<std::string> found;
    while (std::getline(stream, line)) {
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        const auto equals = line.find('=');
        if (equals != std::string::npos && trimmed(line.substr(0, equals)) == name)
            found = trimmed(line.substr(equals + 1)); // the last line naming it wins
    }
    return found;
}

std::optional<std::string> ProgrammerSettings::value(const std::string &name)
{
    // A variable set to empty text still overrides the file.
    if (const char *fromEnvironment = std::getenv(name.c_str()))
        return std::string(fromEnvironment);
    return valueInFile(configFile(), name);
}

} // namespace qb::programmer
