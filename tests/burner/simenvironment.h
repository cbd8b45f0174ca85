#pragma once

#include "tests/support/testpaths.h"

#include <filesystem>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qb::test {

// Points the programmer driver at a simulated chip in a temporary folder, with the user's
// config and data folders moved there too; every setting it touches is restored afterwards.
class SimEnvironment
{
public:
    SimEnvironment();
    ~SimEnvironment();
    SimEnvironment(const SimEnvironment &) = delete;
    SimEnvironment &operator=(const SimEnvironment &) = delete;

    void set(const std::string &name, const std::string &value);
    void unset(const std::string &name);

    const std::filesystem::path &folder() const { return m_folder.path(); }
    std::filesystem::path chipFile() const { return m_folder / "chip.bin"; }
    std::filesystem::path write(const std::string &name, const std::vector<std::uint8_t> &bytes) const;

private:
    void remember(const std::string &name);

    vox::test::TemporaryFolder m_folder;
    std::map<std::string, std::optional<std::string>> m_saved;
};

// `count` bytes of a repeatable pattern that no erased chip holds by chance.
std::vector<std::uint8_t> PatternBytes(std::size_t count, unsigned seed = 1);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path &file);

struct VxtoolOutcome
{
    int exitCode;
    std::string out;
    std::string err;
};

// Runs vxtool from the program folder with `arguments` in the environment's settings.
VxtoolOutcome RunVxtool(const SimEnvironment &environment, const std::string &arguments);

} // namespace qb::test
