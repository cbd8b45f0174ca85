/*
 * Points the process's environment variables at a simulated chip in a temporary folder and puts
 * the old values back at the end. Each change goes through remember() first, so the destructor can
 * undo it. The variables belong to the whole process, so a driver used inside the test and the
 * vxtool runs it starts see the same settings.
 */
#include "tests/burner/simenvironment.h"

#include "common/programfolder.h"
#include "tests/support/programrun.h"

#include <cstdlib>
#include <fstream>

namespace qb::test {

SimEnvironment::SimEnvironment()
{
    set("XDG_CONFIG_HOME", (folder() / "config").string());
    set("XDG_DATA_HOME", (folder() / "data").string());
    set("RK4500_PROGRAMMER", "sim:" + chipFile().string());
    for (const char *name : {"RK4500_SIM_SIZE", "RK4500_SIM_FAULTS", "RK4500_SIM_TIMING", "RK4500_FLASHROM_CHIP"})
        unset(name);
}

SimEnvironment::~SimEnvironment()
{
    for (const auto &[name, value] : m_saved) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

void SimEnvironment::remember(const std::string &name)
{
    // Only the first value is kept: on a second change of the same name, the test's own value
    // would replace the user's.
    if (m_saved.count(name))
        return;
    // Null means unset, which the destructor must tell apart from an empty value.
    const char *value = std::getenv(name.c_str());
    m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
}

void SimEnvironment::set(const std::string &name, const std::string &value)
{
    remember(name);
    ::setenv(name.c_str(), value.c_str(), 1);
}

void SimEnvironment::unset(const std::string &name)
{
    remember(name);
    ::unsetenv(name.c_str());
}

std::filesystem::path SimEnvironment::write(const std::string &name, const std::vector<std::uint8_t> &bytes) const
{
    const std::filesystem::path path = folder() / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::vector<std::uint8_t> PatternBytes(std::size_t count, unsigned seed)
{
    std::vector<std::uint8_t> bytes(count);
    unsigned state = seed * 2654435761u + 12345;
    for (auto &byte : bytes) {
        state = state * 1103515245u + 12345;
        byte = std::uint8_t((state >> 16) & 0x7F); // never 0xFF
    }
    return bytes;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path &file)
{
    return vox::test::ReadFileBytes(file);
}

VxtoolOutcome RunVxtool(const SimEnvironment &, const std::string &arguments)
{
    // The shell splits `arguments`, so callers quote their paths. With exec, vxtool takes the
    // shell's place and the exit code is its own.
    const vox::test::ProgramOutcome run =
        vox::test::RunCaptured({"sh", "-c", "exec '" + (vox::ProgramFolder() / "vxtool").string() + "' " + arguments});
    return {run.exitCode, run.out, run.err};
}

} // namespace qb::test
