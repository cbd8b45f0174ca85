/*
 * Gives tests their files and folders: a scratch folder that lives as long as its object, sorted
 * listings, whole-file reads and the source tree's place. Making the folder throws on failure, so
 * no test runs without one, while removing it ignores errors.
 */
#include "tests/support/testpaths.h"

#include "common/fileread.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace vox::test {

TemporaryFolder::TemporaryFolder()
{
#ifdef _WIN32
    // No mkdtemp: a random name that create_directory makes only when nobody holds it.
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_path = std::filesystem::temp_directory_path() / ("voxtest-" + std::to_string(seed()));
        // False means the name is taken, and another is tried; other failures throw at once.
        if (std::filesystem::create_directory(m_path))
            return;
    }
    throw std::runtime_error("cannot make a temporary folder");
#else
    // mkdtemp writes the chosen name over the six X's, so it needs a buffer it may change.
    std::string pattern = (std::filesystem::temp_directory_path() / "voxtest-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
#endif
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> NamesIn(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The iterator's order is unspecified; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> CopiesIn(const std::filesystem::path &soundFolder)
{
    std::vector<std::string> names = NamesIn(soundFolder);
    std::erase(names, ".held");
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
    // Without the variable, the tests must be started in the source tree.
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

} // namespace vox::test
