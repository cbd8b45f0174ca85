#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vox::test {

// Golden files: expected bytes kept gzip-compressed under tests/data, compared byte for byte.
// VOX_UPDATE_GOLDEN=1 has a golden test write the file from the current output instead.
std::vector<std::uint8_t> Gunzip(const std::filesystem::path &path);
void Gzip(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes);
bool UpdatingGolden();

// The names of the folders in `folder`: a golden test checks that each is one of its cases.
std::set<std::string> FolderNames(const std::filesystem::path &folder);
// A case folder's name as a test name ("one-line" is one_line).
std::string CaseTestName(std::string caseName);

// Where two byte strings first differ, in words.
std::string FirstDifference(const std::vector<std::uint8_t> &expected, const std::vector<std::uint8_t> &actual);

} // namespace vox::test
