#include "common/savefile.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace vox {

SaveFile::SaveFile(std::filesystem::path target)
    : m_target(std::move(target))
{
}

SaveFile::~SaveFile()
{
    if (!m_committed)
        discard();
}

void SaveFile::fail(const std::string &what)
{
    const int code = errno;
    if (m_error.empty())
        m_error = what + " " + m_target.string() + (code ? ": " + std::string(std::strerror(code)) : "");
}

void SaveFile::discard()
{
    if (m_stream.is_open())
        m_stream.close();
    if (!m_temporary.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_temporary, ignored);
        m_temporary.clear();
    }
}

bool SaveFile::open()
{
    m_temporary = m_target;
    m_temporary += ".saving-" + std::to_string(::getpid());
    errno = 0;
    m_stream.open(m_temporary, std::ios::binary | std::ios::trunc);
    if (!m_stream) {
        fail("Cannot write");
        m_temporary.clear();
        return false;
    }
    return true;
}

bool SaveFile::write(const char *bytes, std::size_t count)
{
    if (!m_stream.is_open())
        return false;
    errno = 0;
    m_stream.write(bytes, static_cast<std::streamsize>(count));
    if (!m_stream) {
        fail("Cannot write");
        return false;
    }
    return true;
}

bool SaveFile::write(std::span<const std::uint8_t> bytes)
{
    return write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}

bool SaveFile::commit()
{
    if (!m_stream.is_open())
        return false;
    errno = 0;
    m_stream.flush();
    m_stream.close();
    if (m_stream.fail()) {
        fail("Cannot write");
        discard();
        return false;
    }
    std::error_code error;
    std::filesystem::rename(m_temporary, m_target, error);
    if (error) {
        m_error = "Cannot write " + m_target.string() + ": " + error.message();
        discard();
        return false;
    }
    m_temporary.clear();
    m_committed = true;
    return true;
}

bool SaveFile::writeWhole(const std::filesystem::path &target, std::span<const std::uint8_t> bytes,
                          std::string &error)
{
    SaveFile file(target);
    if (!file.open() || !file.write(bytes) || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vox
