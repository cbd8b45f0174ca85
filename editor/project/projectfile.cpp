/*
 * Converts between the workspace, a ProjectContent and the bytes of a project file. Saving takes
 * ContentOf's snapshot through Serialize to the disk; loading goes through ReadBytes and Parse,
 * and MoveContentInto then fills the workspace, so a failed parse need not touch it. Parse finds
 * records and lists by position, so it and Serialize must keep the same order. No lock is taken
 * here: callers hold the project's lock around reads and writes.
 */
#include "editor/project/projectfile.h"

#include "common/fileread.h"
#include "common/savefile.h"
#include "editor/project/projectarchive.h"

namespace vox {
namespace {

// Larger files cannot be project files: 222 lists of at most a few thousand entries each.
constexpr std::uintmax_t kProjectFileSizeLimit = std::uintmax_t(256) << 20;

// Writes the values with no count in front, so the reader relies on the same kKeyCount; changing
// that constant changes the file layout.
void writeIntArray(ProjectArchiveWriter &writer, const std::array<std::int32_t, kKeyCount> &values)
{
    for (std::int32_t value : values)
        writer.writeInt(value);
}

bool readIntArray(ProjectArchiveReader &reader, std::array<std::int32_t, kKeyCount> &values)
{
    for (std::int32_t &value : values) {
        if (!reader.readInt(value))
            return false;
    }
    return true;
}

// The && chain reads the options in the order Serialize writes them and stops at the first
// failure, leaving the later ones as they were.
bool readOptions(ProjectArchiveReader &reader, COptions &options)
{
    return reader.readInt(options.externalMode) && reader.readInt(options.controlMode)
           && reader.readInt(options.soundOutput) && reader.readInt(options.busyMode)
           && reader.readInt(options.pullHighResistor) && reader.readText(options.externalBinPath)
           && reader.readInt(options.backgroundMusic);
}

} // namespace

ProjectContent ProjectFile::ContentOf(const Workspace &workspace)
{
    // Filled by position: soundLibrary and backgroundMusicList have the same type, so swapping
    // them would still compile and exchange the two lists.
    return ProjectContent{workspace.keys,         workspace.keyEquations, workspace.options,
                          workspace.soundLibrary, workspace.equations,    workspace.backgroundMusicList};
}

void ProjectFile::MoveContentInto(ProjectContent content, Workspace &workspace)
{
    workspace.keys = content.keys;
    workspace.keyEquations = content.keyEquations;
    workspace.options = content.options;
    workspace.soundLibrary = std::move(content.soundLibrary);
    workspace.equations = std::move(content.equations);
    workspace.backgroundMusicList = std::move(content.backgroundMusicList);
}

std::vector<std::uint8_t> ProjectFile::Serialize(const ProjectContent &content)
{
    ProjectArchiveWriter writer;
    writer.writeNamedObjectTag("CKey");
    writeIntArray(writer, content.keys.keyFunction);
    writer.writeNamedObjectTag("CEquation");
    writeIntArray(writer, content.keyEquations.equationNumber);

    const COptions &options = content.options;
    writer.writeNamedObjectTag("COptions");
    writer.writeInt(options.externalMode);
    writer.writeInt(options.controlMode);
    writer.writeInt(options.soundOutput);
    writer.writeInt(options.busyMode);
    writer.writeInt(options.pullHighResistor);
    writer.writeText(options.externalBinPath);
    writer.writeInt(options.backgroundMusic);

    writer.writeSoundList(content.soundLibrary);
    // With the library before and the background music after, this makes 1 + 220 + 1 = 222 lists.
    for (const CSoundList &playlist : content.equations)
        writer.writeSoundList(playlist);
    writer.writeSoundList(content.backgroundMusicList);
    return writer.take();
}

bool ProjectFile::Write(const ProjectContent &content, const std::filesystem::path &path, Text &error,
                        SaveDevice *device)
{
    // Saves that were killed part-way left their temporary files beside the project file.
    SaveFile::RemoveAbandonedTemporaries(path);
    return SaveFile::writeWhole(path, Serialize(content), error, device);
}

bool ProjectFile::Parse(std::span<const std::uint8_t> bytes, ProjectContent &content, Text &error)
{
    // Values go straight into content, so a failure can leave it partly filled; use it only when
    // this returns true.
    ProjectArchiveReader reader(bytes);
    bool ok = reader.readNamedObjectTag("CKey") && readIntArray(reader, content.keys.keyFunction)
              && reader.readNamedObjectTag("CEquation") && readIntArray(reader, content.keyEquations.equationNumber)
              && reader.readNamedObjectTag("COptions") && readOptions(reader, content.options)
              && reader.readSoundList(content.soundLibrary, true);
    // Testing ok before each list stops at the first one that fails, before a later read could run
    // on from the wrong place.
    for (std::size_t i = 0; ok && i < content.equations.size(); ++i)
        ok = reader.readSoundList(content.equations[i]);
    ok = ok && reader.readSoundList(content.backgroundMusicList);
    if (!ok) {
        error = reader.errorString();
        return false;
    }
    return true;
}

bool ProjectFile::Read(const std::filesystem::path &path, ProjectContent &content, Text &error)
{
    std::vector<std::uint8_t> bytes;
    return ReadBytes(path, bytes, error) && Parse(bytes, content, error);
}

bool ProjectFile::ReadBytes(const std::filesystem::path &path, std::vector<std::uint8_t> &bytes, Text &error)
{
    // The limit works out at 256 x 1,048,576 = 268,435,456 bytes.
    return ReadWholeFile(path, bytes, error, kProjectFileSizeLimit);
}

} // namespace vox
