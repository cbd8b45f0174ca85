/*
 * Looks settings up as text, in the environment before the configuration file. Nothing is cached:
 * each lookup that reaches the file reads it again. Most lookups treat an unreadable file as an
 * unset name, but the choice of programmer reports it as an error, and the simulated chip's path
 * is derived from that choice.
 */
#include "common/programmersettings.h"

#include "common/pathtext.h"
#include "common/ownfile.h"

#include <cstdlib>
#include <sstream>

namespace qb::programmer {

static constexpr const char *OurFolderName = "rk4500-speechkit";

static std::filesystem::path userFolder(const char *variable, const char *homeRelative)
{
    // An empty variable counts as unset. Without HOME the folder is built below the working
    // directory.
    const std::string explicitFolder = vox::Utf8Environment(variable).value_or("");
    if (!explicitFolder.empty())
        return vox::PathFromUtf8(explicitFolder);
    return vox::PathFromUtf8(vox::Utf8Environment("HOME").value_or(".")) / vox::PathFromUtf8(homeRelative);
}

std::filesystem::path ProgrammerSettings::configFile()
{
    return userFolder("XDG_CONFIG_HOME", ".config") / vox::PathFromUtf8(OurFolderName) / "programmer.conf";
}

std::filesystem::path ProgrammerSettings::dataFolder()
{
    return userFolder("XDG_DATA_HOME", ".local/share") / vox::PathFromUtf8(OurFolderName);
}

static std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<std::string> ProgrammerSettings::valueInFile(const std::filesystem::path &file, const std::string &name,
                                                           std::string *refusal)
{
    // A FIFO in its place must not hang the program, nor a link lead it to another file.
    std::string contents;
    vox::Text reason;
    bool missing = false;
    // A missing file is an ordinary case and leaves `refusal` untouched; callers tell the two
    // apart by that.
    if (!vox::OwnFile::ReadSmallFile(file, contents, reason, &missing)) {
        if (refusal && !missing)
            *refusal = vox::Utf8FromPath(file) + " is not read: " + reason.english();
        return std::nullopt;
    }
    std::istringstream stream(contents);
    std::string line;
    std::optional<std::string> found;
    while (std::getline(stream, line)) {
        line = trimmed(line);
        // Only a '#' at the start of a line makes a comment: in "NAME=a#b" the value is "a#b".
        if (line.empty() || line.front() == '#')
            continue;
        // The first '=' divides the line, so " NAME = a=b " gives the name "NAME" and the value
        // "a=b". Lines without '=' are skipped.
        const auto equals = line.find('=');
        if (equals != std::string::npos && trimmed(line.substr(0, equals)) == name)
            found = trimmed(line.substr(equals + 1)); // the last line naming it wins
    }
    return found;
}

std::optional<std::string> ProgrammerSettings::value(const std::string &name)
{
    // A variable that is present but empty still wins here; the file is not asked.
    if (std::optional<std::string> fromEnvironment = vox::Utf8Environment(name.c_str()))
        return fromEnvironment;
    return valueInFile(configFile(), name);
}

// No programmer is taken for granted: a user who forgot the setting must not see "Download OK"
// from a simulated chip.
std::optional<ProgrammerSettings::Choice> ProgrammerSettings::programmer(std::string &error)
{
    // Does not go through value(), which would drop the reason why the file was refused.
    std::optional<std::string> setting = vox::Utf8Environment(ProgrammerSetting);
    if (!setting) {
        std::string refusal;
        setting = valueInFile(configFile(), ProgrammerSetting, &refusal);
        if (!refusal.empty()) {
            error = refusal;
            return std::nullopt;
        }
    }
    // An empty setting, as in "NAME=", is no choice either.
    if (!setting || setting->empty()) {
        error = std::string("no programmer is chosen: set ") + ProgrammerSetting +
                " to flashrom:PROGRAMMER (a real programmer, e.g. flashrom:ch341a_spi) or sim (the simulated chip) "
                "in " + vox::Utf8FromPath(configFile()) + " or in the environment";
        return std::nullopt;
    }
    // Only the first colon divides: "flashrom:ch341a_spi" gives "flashrom" and "ch341a_spi", while
    // "sim" alone has an empty rest.
    const auto colon = setting->find(':');
    if (colon == std::string::npos)
        return Choice{*setting, {}};
    return Choice{setting->substr(0, colon), setting->substr(colon + 1)};
}

std::string ProgrammerSettings::fingerprint()
{
    std::string all;
    // The "\x01" mark keeps an unset name apart from one set to an empty text. A setting that
    // should force a fresh session must be in this list.
    for (const char *name : {ProgrammerSetting, SimSizeSetting, SimFaultsSetting, SimTimingSetting, FlashromChipSetting})
        all += value(name).value_or("\x01") + '\n';
    return all;
}

std::optional<std::filesystem::path> ProgrammerSettings::simChipFile(std::string &error)
{
    // On failure programmer() has already filled `error`.
    const std::optional<Choice> choice = programmer(error);
    if (!choice)
        return std::nullopt;
    if (choice->kind != "sim") {
        error = std::string(ProgrammerSetting) + " does not name the simulator";
        return std::nullopt;
    }
    if (choice->rest.empty())
        return dataFolder() / "simflash.bin";
    return vox::PathFromUtf8(choice->rest);
}

} // namespace qb::programmer
