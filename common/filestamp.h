#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace vox {

// What a file held when a program last read or wrote it: its size, its modification time and a
// hash of its bytes. A program compares it with the file's present stamp to learn whether
// another program changed the file meanwhile; a file touched but holding the same bytes has not
// changed.
struct FileStamp
{
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // 0 when the file's time could not be read
    std::uint64_t fileId = 0;    // the file's inode: a save that replaces the file makes a new one
    std::size_t hash = 0;

    // The stamp of `bytes`, just read from or written to `file`.
    static FileStamp Of(std::span<const std::uint8_t> bytes, const std::filesystem::path &file);
    // The size and hash of `bytes`, with no file and so no time.
    static FileStamp OfBytes(std::span<const std::uint8_t> bytes);

    bool sameBytes(const FileStamp &other) const { return size == other.size && hash == other.hash; }
    // Whether `file` still has this stamp's size, time and identity, by its attributes alone: a quick look
    // that spares reading a file nobody touched. Only reading tells for certain that it changed.
    bool looksUnchanged(const std::filesystem::path &file) const;
};

} // namespace vox
