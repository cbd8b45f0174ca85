/*
 * Keeps the project's lists and records consistent and builds the paths of its sound copies.
 * Library and playlist entries are tied together only by their path, which setLibraryEntry relies
 * on to carry a change to every use.
 */
#include "editor/project/workspace.h"

#include "common/pathtext.h"
#include "editor/project/programtexts.h"

namespace vox {

Workspace::Workspace(const std::filesystem::path &programFolder)
    : silenceFilePath(Utf8FromPath(programFolder / PathFromUtf8(kSilenceFileName)))
    , externalCodeFilePath(Utf8FromPath(programFolder / PathFromUtf8(kCodeFileName)))
    , windowCaption(kProgramTitle)
{
}

void Workspace::ClearProjectLists()
{
    soundLibrary.removeAll();
    for (CSoundList &playlist : equations)
        playlist.removeAll();
    backgroundMusicList.removeAll();
}

void Workspace::ResetRecordsForNew()
{
    keys = CKey::AllEdgeRetrigger();
    keyEquations = CEquation();
    // The current background music setting is read from the old options before they are replaced.
    options = COptions::NewProject(options.backgroundMusic);
}

void Workspace::ResetRecordsBeforeOpen()
{
    keys = CKey::AllEdgeRetrigger();
    keyEquations = CEquation();
    options = COptions::BeforeOpen(options.backgroundMusic);
}

std::string Workspace::soundFilePath(const std::string &name) const
{
    return soundFolderPath + "/" + name;
}

void Workspace::setLibraryEntry(int index, const CSound &entry)
{
    CSound *library = soundLibrary.entryAt(index);
    if (!library)
        return;
    // Copied before the entry is overwritten: the playlists still hold the old path, and `entry`
    // may bring a new one.
    const std::string path = library->path;
    *library = entry;
    auto update = [&](CSoundList &list) {
        for (CSound &use : list) {
            // Silence entries are skipped, so only sounds take the new figures.
            if (use.isSound() && use.path == path)
                use = entry;
        }
    };
    for (CSoundList &playlist : equations)
        update(playlist);
    update(backgroundMusicList);
}

std::string Workspace::soundCopyPath(const std::string &name) const
{
    return soundCopyFolder() + "/" + name;
}

Text Workspace::shownWithSoundFolder(const Text &message) const
{
    if (soundFolderAnchor.empty())
        return message;
    // The slash on both sides limits the match to paths below the folder, not to longer names
    // starting with the same text.
    return message.replacedInValues(soundFolderAnchor + "/", soundFolderPath + "/");
}

void RebaseSoundPaths(CSoundList &list, const std::string &soundFolderPath)
{
    // Applies to silence entries as well, with no isSound check.
    for (CSound &entry : list)
        entry.path = soundFolderPath + "/" + entry.name;
}

} // namespace vox
