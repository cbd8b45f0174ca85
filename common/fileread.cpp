/*
 * Loads a file into a byte vector through InputFile, whose error texts are passed on unchanged
 * when opening or reading fails.
 */
#include "common/fileread.h"

#include "common/inputfile.h"
#include "common/pathtext.h"

namespace vox {

bool ReadWholeFile(const std::filesystem::path &path, std::vector<std::uint8_t> &bytes, Text &error,
                   std::uintmax_t sizeLimit)
{
    InputFile file;
    if (!file.open(path)) {
        error = file.errorString();
        return false;
    }
    // Checked before the resize, so an oversized file costs no memory; a file of exactly
    // `sizeLimit` bytes is still taken.
    if (file.size() > sizeLimit) {
        error = VOX_TEXT("CoreTexts", "Cannot read %1: the file is too large").arg(Utf8FromPath(path));
        return false;
    }
    bytes.resize(static_cast<std::size_t>(file.size()));
    std::size_t got = 0;
    if (!file.read(bytes.data(), bytes.size(), got)) {
        error = file.errorString();
        return false;
    }
    bytes.resize(got); // a file that shrank meanwhile gives what it still holds
    return true;
}

} // namespace vox
