#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qb::programmer {

// The driver's settings: each name is looked up in the environment first, then in
// "programmer.conf" (lines of NAME=VALUE, '#' starts a comment) in our folder of the user's
// config folder ($XDG_CONFIG_HOME, or ~/.config).
class ProgrammerSettings
{
public:
    static std::optional<std::string> value(const std::string &name);

    static std::filesystem::path configFile();
    // Our folder of the user's data folder ($XDG_DATA_HOME, or ~/.local/share).
    static std::filesystem::path dataFolder();

    // The value of `name` in `NAME=VALUE` lines of `file`. The file is read only when it is a
    // regular file with one name; otherwise `refusal` (when given) says why it was not read.
    static std::optional<std::string> valueInFile(const std::filesystem::path &file, const std::string &name,
                                                  std::string *refusal = nullptr);
    // Every setting's value in one text: a session opened on other settings must start afresh.
    static std::string fingerprint();

    // The programmer the RK4500_PROGRAMMER setting names: its kind ("sim", "flashrom") and what
    // follows the first ':'. Without the setting, nullopt and `error` says how to choose one.
    struct Choice
    {
        std::string kind;
        std::string rest;
    };
    static std::optional<Choice> programmer(std::string &error);
    // The simulated chip's file the settings name (the default one when the setting names none).
    static std::optional<std::filesystem::path> simChipFile(std::string &error);
};

inline constexpr const char *ProgrammerSetting = "RK4500_PROGRAMMER";
inline constexpr const char *SimSizeSetting = "RK4500_SIM_SIZE";
inline constexpr const char *SimFaultsSetting = "RK4500_SIM_FAULTS";
inline constexpr const char *SimTimingSetting = "RK4500_SIM_TIMING";
inline constexpr const char *FlashromChipSetting = "RK4500_FLASHROM_CHIP";

} // namespace qb::programmer
