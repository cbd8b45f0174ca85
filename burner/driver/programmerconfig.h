#pragma once

#include "common/text.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qb {

class C_USBCmd;

// The programmer choice where the driver reads it: the RK4500_PROGRAMMER line of the user's
// programmer.conf. The environment wins over the file.
class ProgrammerConfig
{
public:
    static std::filesystem::path File();

    // The choice the file holds; empty when it holds none.
    static std::string Saved();

    // The choice the environment makes, which the driver takes before the file's.
    static std::optional<std::string> FromEnvironment();

    // Writes `setting` into the file, keeping its other lines; false with `error`.
    static bool Save(const std::string &setting, vox::Text &error);

    // Opens and closes the programmer `setting` names, in place of the chosen one: empty when it
    // answered, otherwise the driver's reason. Ends any session the driver had open first, so
    // that the next Open reads the settings afresh.
    static vox::Text Try(C_USBCmd &driver, const std::string &setting);
};

} // namespace qb
