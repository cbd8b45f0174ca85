#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace vox {

// Writes a file atomically: the bytes go to a temporary file beside the target, which replaces
// the target only on commit(). A failed or abandoned save leaves the old file whole.
class SaveFile
{
public:
    explicit SaveFile(std::filesystem::path target);
    ~SaveFile();
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    bool open();
    bool write(std::span<const std::uint8_t> bytes);
    bool write(const char *bytes, std::size_t count);
    bool commit();

    const std::filesystem::path &target() const { return m_target; }
    const std::string &errorString() const { return m_error; }

    // Saves `bytes` to `target` in one go.
    static bool writeWhole(const std::filesystem::path &target, std::span<const std::uint8_t> bytes,
                           std::string &error);

private:
    void fail(const std::string &what);
    void discard();

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    std::ofstream m_stream;
    std::string m_error;
    bool m_committed = false;
};

} // namespace vox
