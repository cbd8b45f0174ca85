#pragma once

#include "common/nofollowfolder.h"
#include "common/savefile.h"
#include "editor/project/workspace.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vox {

// The project's sound folder: the copies of the library sounds and, while a compile runs, their
// encoded files beside them. Nothing in it is deleted through a symbolic link, a sound folder
// that is a link is refused, and what a run killed part-way left in it (temporary files, encoded
// files) is removed by the next run that works in it.
class SoundFolder
{
public:
    // What the codec writes beside a sound named NAME: NAME.rbf (and NAME.rbf.h).
    static constexpr std::array<const char *, 2> kEncodedSuffixes = {".rbf", ".rbf.h"};

    // False with errorString() set when the folder is a link or cannot be opened. A folder that
    // does not exist is no failure: it holds no files to remove.
    bool open(const std::string &path);
    // The open project's sound folder, through the folder the project holds open.
    bool open(const Workspace &workspace);

    // Removes the copy of the library sound `name`; one that is not there counts as removed.
    bool removeCopy(const std::string &name);
    // Rewrites the copy of the library sound `name` in the open project's sound folder
    // atomically, through the folder the project holds open. A sound folder that is a link is
    // refused; a copy that is a link is replaced by the file, and the file it points to stays as
    // it was.
    static bool WriteCopy(const Workspace &workspace, const std::string &name, std::span<const std::uint8_t> bytes,
                          Text &error);
    // The same with the bytes handed over block by block, so that a long sound is never held whole.
    static bool WriteCopy(const Workspace &workspace, const std::string &name, const SaveFile::BlockWriter &bytes,
                          Text &error);
    // Removes the encoded files of the library sound `name`.
    bool removeEncoded(const std::string &name);

    // Removes the temporary files of runs whose process is gone and, unless a compile is under
    // way, the encoded files one left behind.
    void removeLeftovers();
    // Marks a compile under way until this object goes, so that no other run takes the encoded
    // files it writes for leftovers.
    void holdForCompile() { m_folder.lockShared(); }

    // The held folder's path for reading and writing its files (NoFollowFolder::anchoredPath).
    std::filesystem::path anchoredPath() const { return m_folder.anchoredPath(); }

    const Text &errorString() const { return m_folder.errorString(); }

private:
    static bool IsEncodedFile(const std::string &name);

    NoFollowFolder m_folder;
};

} // namespace vox
