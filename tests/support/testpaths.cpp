#include "tests/support/testpaths.h"

#include "common/fileread.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace vox::test {

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "voxtest-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> NamesIn(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path &path)
{
    std::vector<std::uint8_t> bytes;
    Text ignored;
    ReadWholeFile(path, bytes, ignored);
    return bytes;
}

std::filesystem::path SourceDir()
{
    const char *dir = std::getenv("VOX_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

} // namespace vox::test
