/*
 * Reads and writes the gzip files that golden tests compare with, and words the result of a
 * comparison. File errors are thrown as exceptions that name the path, so a missing golden file
 * cannot pass for an empty one.
 */
#include "tests/support/goldenbytes.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace vox::test {

std::vector<std::uint8_t> Gunzip(const std::filesystem::path &path)
{
    std::vector<std::uint8_t> bytes;
    gzFile file = gzopen(path.string().c_str(), "rb");
    if (!file)
        throw std::runtime_error("cannot open " + path.string());
    std::uint8_t chunk[65536];
    int count = 0;
    while ((count = gzread(file, chunk, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + count);
    // Closed before the count is looked at, so the handle is released after a read error too.
    // gzread returns 0 at the end and a negative number on error.
    gzclose(file);
    if (count < 0)
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

void Gzip(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    gzFile file = gzopen(path.string().c_str(), "wb9");
    const bool written = file && gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())) == int(bytes.size());
    // Closing flushes the last compressed bytes, so a full disk may show up only here. It is
    // called even after a short write, to release the handle.
    if (!file || gzclose(file) != Z_OK || !written)
        throw std::runtime_error("cannot write " + path.string());
}

std::set<std::string> FolderNames(const std::filesystem::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_directory())
            names.insert(entry.path().filename().string());
    }
    return names;
}

std::string CaseTestName(std::string caseName)
{
    // GoogleTest does not accept hyphens in test names.
    std::replace(caseName.begin(), caseName.end(), '-', '_');
    return caseName;
}

bool UpdatingGolden()
{
    const char *update = std::getenv("VOX_UPDATE_GOLDEN");
    // Any value other than exactly 1 leaves the golden files alone.
    return update && std::string(update) == "1";
}

std::string FirstDifference(const std::vector<std::uint8_t> &expected, const std::vector<std::uint8_t> &actual)
{
    // When one string is the start of the other, the sizes are reported instead. Equal strings get
    // that wording too, so call this once they are known to differ.
    const std::size_t common = std::min(expected.size(), actual.size());
    std::size_t offset = 0;
    while (offset < common && expected[offset] == actual[offset])
        ++offset;
    char text[160];
    if (offset < common)
        std::snprintf(text, sizeof text, "first difference at 0x%zX: expected 0x%02X, got 0x%02X", offset,
                      expected[offset], actual[offset]);
    else
        std::snprintf(text, sizeof text, "expected %zu bytes, got %zu", expected.size(), actual.size());
    return text;
}

} // namespace vox::test
