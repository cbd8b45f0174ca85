/*
 * Saves a file by writing to a temporary beside it, which takes the target's place only in commit,
 * so a save that fails earlier leaves the old file alone. The order is open, then write and seek,
 * then commit; the first error is kept and makes later writes and the commit fail until open
 * starts afresh. TemporaryFiles lists the temporary from before it is made until it is renamed or
 * removed. writeWhole and writeBlocks run the whole sequence in one call.
 */
#include "common/savefile.h"

#include "common/nofollowfolder.h"
#include "common/temporaryfiles.h"

#include "common/pathtext.h"
#include "common/regularfile.h"
#include "common/savefilesystem.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

namespace vox {
namespace {

constexpr std::string_view kTemporaryMark = ".saving-";

} // namespace

bool SaveDevice::writeAt(int descriptor, std::uint64_t offset, const std::uint8_t *bytes, std::size_t count)
{
    return savefile::WriteAt(descriptor, offset, bytes, count);
}

SaveFile::SaveFile(std::filesystem::path target, SaveDevice *device, Links links, Sync sync)
    : m_target(std::move(target)), m_device(device), m_links(links), m_sync(sync)
{
}

SaveFile::~SaveFile()
{
    discard();
}

std::filesystem::path SaveFile::TemporaryPathFor(const std::filesystem::path &file)
{
    // The suffix joins the file name itself, so the temporary lies in the target's folder: "a.txt"
    // saved by process 4321 goes through "a.txt.saving-4321". The name depends on file and process
    // alone, so two saves of one file in one process share it.
    std::filesystem::path temporary = file;
    temporary += PathFromUtf8(std::string(kTemporaryMark) + std::to_string(savefile::CurrentProcess()));
    return temporary;
}

bool SaveFile::CanReplace(const std::filesystem::path &target)
{
    return savefile::CanWriteFileAndFolder(savefile::FollowLinks(target));
}

bool SaveFile::IsAbandonedTemporary(const std::string &fileName)
{
    // The last mark counts, since the saved file's own name may contain one; a name that starts
    // with its only mark has no file name before it and is left alone.
    const std::size_t mark = fileName.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0)
        return false;
    const char *first = fileName.data() + mark + kTemporaryMark.size();
    const char *last = fileName.data() + fileName.size();
    long process = 0;
    const auto [end, error] = std::from_chars(first, last, process);
    // The whole rest must be a positive number: "a.saving-12x" stops before the end, "a.saving--5"
    // is negative, and a number too large for long sets `error`.
    if (error != std::errc() || end != last || first == last || process <= 0)
        return false;
    return savefile::ProcessGone(process);
}

void SaveFile::RemoveAbandonedTemporaries(const std::filesystem::path &file)
{
    NoFollowFolder folder;
    if (!folder.open(file.parent_path().empty() ? "." : file.parent_path()))
        return;
    const std::string prefix = Utf8FromPath(file.filename()) + std::string(kTemporaryMark);
    for (const std::string &name : folder.names()) {
        if (name.rfind(prefix, 0) == 0 && IsAbandonedTemporary(name))
            folder.remove(name);
    }
}

bool SaveFile::fail(int errorNumber)
{
    // Only the first failure is recorded, as later ones tend to follow from it. The result is
    // false in either case, so callers can return fail(...) directly.
    if (m_error.empty()) {
        m_errorNumber = errorNumber;
        //: %1 is a file, %2 the system's reason
        m_error = errorNumber ? VOX_TEXT("CoreTexts", "Cannot write %1: %2").arg(Utf8FromPath(m_target)).arg(std::strerror(errorNumber))
                              : VOX_TEXT("CoreTexts", "Cannot write %1").arg(Utf8FromPath(m_target));
    }
    return false;
}

// A device, a FIFO, a socket or a folder where the file goes: the rename would put the file in
// its place (as root even /dev/null's), so the save stops. A link is the Links option's business.
bool SaveFile::refuseNonFile()
{
    Text refusal = OutputRefusal(m_final);
    if (refusal.empty())
        return false;
    if (m_error.empty()) {
        m_error = std::move(refusal);
        m_refused = true;
    }
    return true;
}

void SaveFile::discard()
{
    if (m_descriptor >= 0)
        savefile::CloseFile(m_descriptor);
    m_descriptor = -1;
    // Clearing the path lets discard run again harmlessly, as it does from commit, open and the
    // destructor.
    if (!m_temporary.empty()) {
        savefile::RemoveFile(m_temporary);
        TemporaryFiles::forget(m_temporary);
        m_temporary.clear();
    }
}

bool SaveFile::open()
{
    discard();
    m_error = {};
    m_errorNumber = 0;
    m_refused = false;
    // With SaveThrough the temporary is made beside the file the link leads to, and the link
    // itself stays.
    m_final = m_links == Links::SaveThrough ? savefile::FollowLinks(m_target) : m_target;
    if (refuseNonFile())
        return false;
    const std::filesystem::path temporary = TemporaryPathFor(m_final);
    TemporaryFiles::add(temporary);
    m_descriptor = savefile::CreateTemporary(temporary, m_final);
    if (m_descriptor < 0) {
        // Taken at once, because forget may change errno.
        const int code = errno;
        TemporaryFiles::forget(temporary);
        return fail(code);
    }
    m_temporary = temporary;
    m_position = m_length = 0;
    return true;
}

bool SaveFile::write(const char *bytes, std::size_t count)
{
    if (m_descriptor < 0 || !m_error.empty())
        return false;
    SaveDevice plain;
    SaveDevice &device = m_device ? *m_device : plain;
    // Cleared so that a device that fails without setting errno is reported as EIO, not with a
    // stale code.
    errno = 0;
    if (!device.writeAt(m_descriptor, m_position, reinterpret_cast<const std::uint8_t *>(bytes), count))
        return fail(errno ? errno : EIO);
    m_position += count;
    // Writing over earlier bytes does not shorten the length: after 100 bytes, seek(4) and a write
    // of 4 leave the position at 8 and the length at 100.
    m_length = std::max(m_length, m_position);
    return true;
}

bool SaveFile::write(std::span<const std::uint8_t> bytes)
{
    return write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}

bool SaveFile::seek(std::uint64_t offset)
{
    if (m_descriptor < 0 || !m_error.empty())
        return false;
    m_position = offset;
    return true;
}

bool SaveFile::commit()
{
    if (m_descriptor < 0 || !m_error.empty()) {
        discard();
        return false;
    }
    // Looked at again just before the rename: it may have come since open().
    if (refuseNonFile()) {
        discard();
        return false;
    }
    const int descriptor = m_descriptor;
    // Replace takes the descriptor over, so discard must not close it a second time; m_temporary
    // stays set so that discard still removes the file if Replace fails.
    m_descriptor = -1;
    if (const int code = savefile::Replace(descriptor, m_temporary, m_final, m_sync == Sync::ToDisk); code != 0) {
        fail(code);
        discard();
        return false;
    }
    TemporaryFiles::forget(m_temporary);
    m_temporary.clear();
    return true;
}

bool SaveFile::writeWhole(const std::filesystem::path &target, std::span<const std::uint8_t> bytes,
                          Text &error, SaveDevice *device, Links links, Sync sync)
{
    return writeBlocks(target, [bytes](const ByteSink &sink, Text &) { return sink(bytes); }, error, device, links, sync);
}

bool SaveFile::writeBlocks(const std::filesystem::path &target, const BlockWriter &blocks, Text &error,
                           SaveDevice *device, Links links, Sync sync)
{
    SaveFile file(target, device, links, sync);
    Text blocksError;
    // When open fails, `blocks` is never called. When it returns false, commit is skipped and the
    // destructor of `file` removes the temporary.
    const bool written =
        file.open() && blocks([&file](std::span<const std::uint8_t> block) { return file.write(block); }, blocksError);
    if (!written || !file.commit()) {
        // A failed write names its own reason; otherwise the bytes could not be made.
        error = file.errorString().empty() ? blocksError : file.errorString();
        return false;
    }
    return true;
}

} // namespace vox
