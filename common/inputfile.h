#pragma once

#include "common/text.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vox {

// A file from outside, opened for reading. Only regular files are opened: a pipe, a device or a
// socket would keep a reader waiting (or reading) for ever, so they are refused at once, and a
// folder is called a folder. Every error text starts "Cannot read PATH: ".
class InputFile
{
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    bool open(const std::filesystem::path &path);
    void close();
    bool isOpen() const { return m_descriptor >= 0; }

    // The length of the file when it was opened.
    std::uint64_t size() const { return m_size; }
    // Reads up to `count` bytes from the current position into `buffer`; `got` is smaller than
    // `count` only at the end of the file.
    bool read(void *buffer, std::size_t count, std::size_t &got);
    bool seek(std::uint64_t offset);

    const std::filesystem::path &path() const { return m_path; }
    const Text &errorString() const { return m_error; }

    // The same refusals for a reader that opens the file itself (a library, the loader), without
    // opening it; `refuseEmpty` refuses a file of no bytes too.
    static bool Check(const std::filesystem::path &path, Text &error, bool refuseEmpty = false);

private:
    bool fail(const Text &reason);

    int m_descriptor = -1;
    std::uint64_t m_size = 0;
    std::filesystem::path m_path;
    Text m_error;
};

} // namespace vox
