#pragma once

#include "common/savefile.h"
#include "editor/project/workspace.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vox {

// Everything a project file holds: the records, the library, the 220 playlists and the
// background music, in file order.
struct ProjectContent
{
    CKey keys;
    CEquation keyEquations;
    COptions options;
    CSoundList soundLibrary;
    std::array<CSoundList, kEquationCount> equations;
    CSoundList backgroundMusicList;
};

// The project file: three named records, then 222 sound lists. Reading checks every count and
// length against the bytes that remain and refuses sound names that would leave the sound folder.
class ProjectFile
{
public:
    static ProjectContent ContentOf(const Workspace &workspace);
    // The inverse: the workspace's records and lists become `content`'s (paths as they stand).
    static void MoveContentInto(ProjectContent content, Workspace &workspace);

    static std::vector<std::uint8_t> Serialize(const ProjectContent &content);
    // Writes atomically: a failed write leaves the old file whole. `device`: where the bytes go
    // on their way to the disk (tests fail it part-way); nullptr for the disk itself.
    static bool Write(const ProjectContent &content, const std::filesystem::path &path, Text &error,
                      SaveDevice *device = nullptr);

    static bool Parse(std::span<const std::uint8_t> bytes, ProjectContent &content, Text &error);
    static bool Read(const std::filesystem::path &path, ProjectContent &content, Text &error);
    // The file's bytes, refusing a file far larger than any project.
    static bool ReadBytes(const std::filesystem::path &path, std::vector<std::uint8_t> &bytes, Text &error);
};

} // namespace vox
