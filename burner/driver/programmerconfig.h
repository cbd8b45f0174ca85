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

    // The chip the file names for flashrom (RK4500_FLASHROM_CHIP); empty when none.
    static std::string SavedChip();

    // Writes `setting` into the file, keeping its other lines, and the flashrom chip when given
    // (an empty one removes it); false with `error`.
    static bool Save(const std::string &setting, vox::Text &error, std::optional<std::string> chip = std::nullopt);

    // Opens and closes the programmer `setting` names (with flashrom's `chip` when one is
    // named), in place of the chosen one: empty when it answered, otherwise the driver's
    // reason. Ends any session the driver had open first, so that the Open reads the settings
    // afresh.
    static vox::Text Try(C_USBCmd &driver, const std::string &setting, const std::string &chip = {});
};

} // namespace qb
