/*
 * Removes and writes files in a project's sound folder. The removing methods work through
 * m_folder, so one of the open overloads must come first; the static WriteCopy overloads need no
 * object and take their path from the workspace.
 */
#include "editor/project/soundfolder.h"

#include "common/pathtext.h"
#include "common/savefile.h"

namespace vox {

bool SoundFolder::open(const std::string &path)
{
    return m_folder.open(PathFromUtf8(path)) || m_folder.isMissing();
}

bool SoundFolder::open(const Workspace &workspace)
{
    if (workspace.soundFolderAnchor.empty())
        return open(workspace.soundFolderPath);
    // "." names the held folder itself; the anchor alone is a link the open would refuse.
    const bool opened = m_folder.open(PathFromUtf8(workspace.soundFolderAnchor) / ".") || m_folder.isMissing();
    // Set after the open, whether or not it succeeded, so that the folder is shown by its own path
    // and not by the anchor.
    m_folder.setShownPath(PathFromUtf8(workspace.soundFolderPath));
    return opened;
}

bool SoundFolder::removeCopy(const std::string &name)
{
    // A missing folder passes open without being held, so there is nothing to remove and this
    // succeeds.
    return !m_folder.isOpen() || m_folder.remove(name);
}

bool SoundFolder::WriteCopy(const Workspace &workspace, const std::string &name, std::span<const std::uint8_t> bytes,
                            Text &error)
{
    return WriteCopy(workspace, name, [bytes](const SaveFile::ByteSink &sink, Text &) { return sink(bytes); }, error);
}

bool SoundFolder::WriteCopy(const Workspace &workspace, const std::string &name, const SaveFile::BlockWriter &bytes,
                            Text &error)
{
    const std::string &folderPath = workspace.soundCopyFolder();
    // Checked only when no anchor is held, since the anchor is itself a link and would be refused.
    if (workspace.soundFolderAnchor.empty() && NoFollowFolder::IsLink(PathFromUtf8(folderPath))) {
        error = NoFollowFolder::LinkRefusal(PathFromUtf8(folderPath));
        return false;
    }
    return SaveFile::writeBlocks(PathFromUtf8(folderPath) / PathFromUtf8(name), bytes, error, nullptr,
                                 SaveFile::Links::Replace);
}

bool SoundFolder::removeEncoded(const std::string &name)
{
    // Stops at the first failure, so the .rbf.h file may remain when the .rbf file cannot be
    // removed.
    for (const char *suffix : kEncodedSuffixes) {
        if (!removeCopy(name + suffix))
            return false;
    }
    return true;
}

bool SoundFolder::IsEncodedFile(const std::string &name)
{
    for (const std::string suffix : kEncodedSuffixes) {
        // The name must be longer than the suffix: "a.rbf" matches, a file named just ".rbf" does
        // not.
        if (name.size() > suffix.size() && name.ends_with(suffix))
            return true;
    }
    return false;
}

void SoundFolder::removeLeftovers()
{
    if (!m_folder.isOpen())
        return;
    // A compile of another run holds the folder shared while its encoded files are in use.
    const bool alone = m_folder.tryLockAlone();
    // Abandoned temporaries go even when the lock is refused; encoded files need it.
    for (const std::string &name : m_folder.names()) {
        if (SaveFile::IsAbandonedTemporary(name) || (alone && IsEncodedFile(name)))
            m_folder.remove(name);
    }
    if (alone)
        m_folder.unlock();
}

} // namespace vox
