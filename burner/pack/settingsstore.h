#pragma once

#include <cstdint>
#include <string>

namespace qb {

// The per-user settings store, one section of named values at a time: the registry on Windows,
// an INI file under the user's config folder here. A missing value reads as the given default.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    virtual std::int64_t readInteger(const std::string &section, const std::string &name, std::int64_t fallback) = 0;
    virtual std::string readText(const std::string &section, const std::string &name, const std::string &fallback) = 0;
    virtual void writeInteger(const std::string &section, const std::string &name, std::int64_t value) = 0;
    virtual void writeText(const std::string &section, const std::string &name, const std::string &value) = 0;
};

} // namespace qb
