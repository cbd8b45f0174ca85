#include "common/fileread.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace vox {

bool ReadWholeFile(const std::filesystem::path &path, std::vector<std::uint8_t> &bytes, std::string &error,
                   std::uintmax_t sizeLimit)
{
    errno = 0;
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        error = "Cannot read " + path.string() + (errno ? ": " + std::string(std::strerror(errno)) : "");
        return false;
    }
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    if (size < 0) {
        error = "Cannot read " + path.string();
        return false;
    }
    if (static_cast<std::uintmax_t>(size) > sizeLimit) {
        error = "Cannot read " + path.string() + ": the file is too large";
        return false;
    }
    stream.seekg(0);
    bytes.resize(static_cast<std::size_t>(size));
    if (!stream.read(reinterpret_cast<char *>(bytes.data()), size)) {
        error = "Cannot read " + path.string();
        return false;
    }
    return true;
}

} // namespace vox
