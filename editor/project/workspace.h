#pragma once

#include "common/text.h"
#include "editor/project/csoundlist.h"
#include "editor/project/records.h"

#include <array>
#include <filesystem>
#include <string>

namespace vox {

// Bytes the image compiler adds for each unused sound slot: the encoded size of silence10ms.wav.
constexpr int kFillerStep = 68;
constexpr const char *kSilenceFileName = "silence10ms.wav";
constexpr const char *kCodeFileName = "hx5122_A3_Ext_Spi_Code.bin";

// The one voice project the editor holds in memory, with the selector values and window
// state the commands read and set. It knows nothing of windows: the GUI redraws from it.
struct Workspace
{
    // Start values of a program whose folder is `programFolder`.
    explicit Workspace(const std::filesystem::path &programFolder = {});

    CSoundList soundLibrary;
    std::array<CSoundList, kEquationCount> equations;
    CSoundList backgroundMusicList;
    CKey keys = CKey::AllEdgeRetrigger();
    CEquation keyEquations;
    COptions options = COptions::ProgramStart();
    bool projectOpen = false;
    // The open project's file cannot be written here (a read-only disk, no permission): it is
    // shown but not changed, and leaving it saves nothing.
    bool readOnly = false;
    std::string projectFilePath;
    std::string soundFolderPath; // without a trailing separator
    // The sound folder as the open project holds it (see NoFollowFolder::anchoredPath): the
    // copies are read and written through it, so a sound folder swapped for a link meanwhile
    // is never written through. Empty while no folder is held.
    std::string soundFolderAnchor;
    std::string silenceFilePath;
    std::string externalCodeFilePath;
    int fillerStep = kFillerStep;

    // The "Equation No." selector (0 to 219) and the "Flash" selector (an index of
    // kVoxBuilderFlashSelector: "64M" … "2M", 1 = "32M").
    int currentEquation = 0;
    int flashSizeIndex = 1;
    Text windowCaption;
    bool editingEnabled = false;

    // Empties the library, the 220 equations and the background music; touches no disk.
    void ClearProjectLists();
    // Resets the key, equation and option records to the values New or Open give them.
    void ResetRecordsForNew();
    void ResetRecordsBeforeOpen();

    // The library entry at `index` and every playlist entry that uses it (the same path) take
    // `entry`'s figures.
    void setLibraryEntry(int index, const CSound &entry);

    CSoundList &currentPlaylist() { return equations[static_cast<std::size_t>(currentEquation)]; }
    // The path of a library sound's copy: the sound folder, a separator and the name.
    std::string soundFilePath(const std::string &name) const;
    // Where a library sound's copy is read and written: through the held sound folder.
    std::string soundCopyPath(const std::string &name) const;
    // A message about a copy read or written through the held folder, naming the copy by the
    // sound folder's own path.
    Text shownWithSoundFolder(const Text &message) const;
    const std::string &soundCopyFolder() const
    {
        return soundFolderAnchor.empty() ? soundFolderPath : soundFolderAnchor;
    }
};

// Sets every entry's path to the sound folder, a separator and the entry's name.
void RebaseSoundPaths(CSoundList &list, const std::string &soundFolderPath);

} // namespace vox
