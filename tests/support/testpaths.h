#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vox::test {

// A fresh, empty folder for one test, removed when the object goes.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::filesystem::path operator/(const std::string &name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// The source tree (for fixtures under tests/data).
std::filesystem::path SourceDir();

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path &folder);
// The sound copies of a sound folder: its names without the folder Undo keeps copies in.
std::vector<std::string> CopiesIn(const std::filesystem::path &soundFolder);

// The bytes of a file; none when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path &path);

} // namespace vox::test
