/*
 * Reads regular files through the descriptor calls of the inputfile namespace and words the
 * reasons for refusing others. An InputFile goes from open through read and seek to close, and a
 * descriptor of -1 marks it as not open. Failures of its member calls pass through fail, which
 * keeps the text for errorString, while the static Check reports through its own parameter.
 */
#include "common/inputfile.h"

#include "common/inputfilesystem.h"
#include "common/pathtext.h"

#include <cerrno>
#include <cstring>

namespace vox {
namespace inputfile {

Text KindRefusal(Kind kind)
{
    switch (kind) {
    case Kind::Regular:
    case Kind::Missing:
        return {};
    case Kind::Folder:
        return VOX_TEXT("CoreTexts", "it is a folder, not a file");
    case Kind::Fifo:
        return VOX_TEXT("CoreTexts", "it is a pipe, which is not a regular file");
    case Kind::Socket:
        return VOX_TEXT("CoreTexts", "it is a socket, which is not a regular file");
    case Kind::Device:
        return VOX_TEXT("CoreTexts", "it is a device, which is not a regular file");
    case Kind::Link:
    case Kind::Other:
        break;
    }
    return VOX_TEXT("CoreTexts", "it is not a regular file");
}

Text NotFoundText()
{
    return VOX_TEXT("CoreTexts", "not found");
}

} // namespace inputfile

namespace {

Text ReadError(const std::filesystem::path &path, const Text &reason)
{
    //: %1 is a file, %2 the system's reason
    return VOX_TEXT("CoreTexts", "Cannot read %1: %2").arg(Utf8FromPath(path)).arg(reason);
}

Text NotOpenText()
{
    return VOX_TEXT("CoreTexts", "the file is not open");
}

} // namespace

InputFile::~InputFile()
{
    close();
}

bool InputFile::fail(const Text &reason)
{
    // Names the path of the latest open, so m_path has to be set before anything can fail; the
    // false lets callers return this call directly.
    m_error = ReadError(m_path, reason);
    return false;
}

bool InputFile::open(const std::filesystem::path &path)
{
    // Releases the descriptor of an earlier open, which would otherwise leak when the object is
    // reused.
    close();
    m_path = path;
    m_error = {};
    Text reason;
    std::uint64_t size = 0;
    const int descriptor = inputfile::OpenRegular(path, size, reason);
    if (descriptor < 0)
        return fail(reason);
    // Set only on success: after a failed open the object stays closed with size 0, but keeps the
    // path and the error.
    m_descriptor = descriptor;
    m_size = size;
    return true;
}

void InputFile::close()
{
    if (m_descriptor >= 0)
        inputfile::CloseFile(m_descriptor);
    // Makes a second close harmless, including the destructor's after an explicit one.
    m_descriptor = -1;
    m_size = 0;
}

bool InputFile::read(void *buffer, std::size_t count, std::size_t &got)
{
    got = 0;
    if (m_descriptor < 0)
        return fail(NotOpenText());
    auto *bytes = static_cast<char *>(buffer);
    // One ReadPart may deliver less than asked, so the loop goes on until the buffer is full or a
    // part of 0 marks the end. Asked for 10 with 6 left, it gets 6, then 0, and succeeds with
    // `got` 6. On an error `got` keeps the count read before it.
    while (got < count) {
        const long long part = inputfile::ReadPart(m_descriptor, bytes + got, count - got);
        if (part < 0)
            return fail(Text::verbatim(std::strerror(errno)));
        if (part == 0)
            break;
        got += static_cast<std::size_t>(part);
    }
    return true;
}

bool InputFile::seek(std::uint64_t offset)
{
    if (m_descriptor < 0)
        return fail(NotOpenText());
    return inputfile::SeekTo(m_descriptor, offset) || fail(Text::verbatim(std::strerror(errno)));
}

bool InputFile::Check(const std::filesystem::path &path, Text &error, bool refuseEmpty)
{
    std::uint64_t size = 0;
    Text reason = inputfile::Refusal(path, size);
    // Emptiness is tested only when nothing else refused the file, so a more telling reason is not
    // replaced.
    if (reason.empty() && refuseEmpty && size == 0)
        reason = VOX_TEXT("CoreTexts", "it is empty");
    if (reason.empty())
        return true;
    error = ReadError(path, reason);
    return false;
}

} // namespace vox
