#pragma once

#include "common/text.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vox {

// A small file of our own (a settings file, a log) opened safely: without blocking, without
// following a symbolic link, and only when it is a regular file with no other hard link. A FIFO,
// a device, a link or a second name in its place is refused with the reason, so that the program
// never hangs on it nor writes through it into another file.
class OwnFile
{
public:
    enum class Mode {
        Read,   // the file must be there
        Append  // made when missing; every write goes to the end
    };

    OwnFile() = default;
    ~OwnFile();
    OwnFile(const OwnFile &) = delete;
    OwnFile &operator=(const OwnFile &) = delete;

    // False with `reason` ("it is a symbolic link" …); `missing` tells a file that is not there.
    bool open(const std::filesystem::path &path, Mode mode, Text &reason, bool *missing = nullptr);
    bool isOpen() const { return m_handle >= 0; }
    void close();

    // The whole file, at most `limit` bytes; false with `reason`.
    bool readAll(std::string &contents, Text &reason, std::size_t limit = 1024 * 1024);
    // Writes `bytes` with one call: writers that share the file interleave whole lines.
    bool append(std::string_view bytes);
    // The file's length now; 0 when it cannot be told.
    std::uint64_t size() const;
    // Whether `path` still names this file (it was not renamed away by another writer).
    bool isAt(const std::filesystem::path &path) const;
    // An advisory lock held while the file is set aside; waits for another holder.
    bool lock();
    void unlock();

    // Reads the whole of a small file safely; false with `reason` (missing: `missing` set).
    static bool ReadSmallFile(const std::filesystem::path &path, std::string &contents, Text &reason,
                              bool *missing = nullptr);

private:
    std::intptr_t m_handle = -1; // a descriptor, or a Windows handle
};

namespace ownfile {
// Why a file with more than one name is refused (shared by both systems' parts).
Text HardLinkRefusal();
Text SymbolicLinkRefusal();
} // namespace ownfile

} // namespace vox
