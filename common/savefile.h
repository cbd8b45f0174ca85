#pragma once

#include "common/text.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace vox {

// Where SaveFile's bytes go on their way into its temporary file. Tests put a device here that
// fails after N bytes, to show that a save failing part-way leaves the old file whole.
class SaveDevice
{
public:
    virtual ~SaveDevice() = default;
    // Writes all `count` bytes at `offset` of the open file `descriptor`; false with errno set.
    virtual bool writeAt(int descriptor, std::uint64_t offset, const std::uint8_t *bytes, std::size_t count);
};

// Writes a file atomically: the bytes go to a new temporary file beside the target, which is
// flushed to the disk and then replaces the target, only on commit(). A failed or abandoned save
// leaves the old file whole and no temporary file. A target that is a symbolic link is saved
// through (the file it points to is replaced, and the link stays a link) or, for the files a
// project writes inside its folder, replaced itself: then nothing outside is ever written.
// Something else in the target's place (a device, a FIFO, a socket, a folder) is never replaced:
// open() and commit() refuse it, saying what it is.
class SaveFile
{
public:
    enum class Links { SaveThrough, Replace };
    // ToDisk: the file and the rename reach the disk before commit() answers, for what a user
    // keeps. RenameOnly: the file still appears only whole, but a power cut may lose it; for
    // working files that are read back and deleted, where a sync per file costs more than the work.
    enum class Sync { ToDisk, RenameOnly };

    // Takes a file's bytes block by block; false stops the writing.
    using ByteSink = std::function<bool(std::span<const std::uint8_t>)>;
    // Hands a file's bytes to a sink block by block, so that a large file is never held whole;
    // false with `error` set when they cannot be made.
    using BlockWriter = std::function<bool(const ByteSink &sink, Text &error)>;

    explicit SaveFile(std::filesystem::path target, SaveDevice *device = nullptr,
                      Links links = Links::SaveThrough, Sync sync = Sync::ToDisk);
    ~SaveFile();
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    bool open();
    // Write at the current position, which then moves past the bytes.
    bool write(std::span<const std::uint8_t> bytes);
    bool write(const char *bytes, std::size_t count);
    bool seek(std::uint64_t offset);
    // The length of the file so far: the end of the furthest write. Bytes never written read 0.
    std::uint64_t length() const { return m_length; }
    bool commit();

    const std::filesystem::path &target() const { return m_target; }
    const Text &errorString() const { return m_error; }
    // The system's error number of the first failure, or 0.
    int errorNumber() const { return m_errorNumber; }
    // Whether the save was refused for what stands in the target's place; errorString() says what.
    bool refused() const { return m_refused; }

    // Saves `bytes` to `target` in one go.
    static bool writeWhole(const std::filesystem::path &target, std::span<const std::uint8_t> bytes,
                           Text &error, SaveDevice *device = nullptr, Links links = Links::SaveThrough,
                           Sync sync = Sync::ToDisk);
    // Saves the bytes `blocks` hands over to `target` in one go.
    static bool writeBlocks(const std::filesystem::path &target, const BlockWriter &blocks, Text &error,
                            SaveDevice *device = nullptr, Links links = Links::SaveThrough, Sync sync = Sync::ToDisk);

    // Whether a save of `target` could replace it: this program may write both the file and
    // the folder its temporary file goes to. A read-only disk or missing permission says no.
    static bool CanReplace(const std::filesystem::path &target);

    // The temporary file a save of `file` (a file, not a link) writes first: beside it, named
    // after this process.
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path &file);
    // Whether `fileName` is the temporary file of a save whose process is gone (one killed before
    // it could clean up), which nobody will ever rename.
    static bool IsAbandonedTemporary(const std::string &fileName);
    // Removes the abandoned temporary files of saves of `file`, beside it.
    static void RemoveAbandonedTemporaries(const std::filesystem::path &file);

private:
    bool fail(int errorNumber);
    bool refuseNonFile();
    void discard();

    std::filesystem::path m_target;
    std::filesystem::path m_final;     // the target with its links followed
    std::filesystem::path m_temporary; // set while the temporary file exists
    SaveDevice *m_device;
    Links m_links;
    Sync m_sync;
    int m_descriptor = -1;
    std::uint64_t m_position = 0;
    std::uint64_t m_length = 0;
    Text m_error;
    int m_errorNumber = 0;
    bool m_refused = false;
};

} // namespace vox
