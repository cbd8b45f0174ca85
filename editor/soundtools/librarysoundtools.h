#pragma once

#include "editor/project/csound.h"
#include "editor/project/workspace.h"
#include "editor/soundtools/soundedit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vox {

// The position of the library sound named `name` (case matters), or -1.
int LibraryIndexOf(const CSoundList &library, const std::string &name);

// The flash bytes (as the usage meter counts them) a sound saves going from `before` to `after`.
double FlashBytesSaved(const SoundMeasure &before, const SoundMeasure &after);

// A library sound's figures, as vxtool info and the window show them.
struct LibrarySoundFigures
{
    SoundMeasure measure;
    double trimSavesBytes = 0; // flash bytes a trim with the default pad would save
};
bool MeasureLibrarySound(const Workspace &workspace, int index, const SoundToolSettings &settings,
                         LibrarySoundFigures &figures, std::string &error);

// The sound folder copy of a library sound as it was before an edit, to put back on undo.
struct SetAsideSound
{
    std::string projectFilePath; // the project it belongs to: no other project's sound is touched
    std::string name;
    CSound entry;
    std::vector<std::uint8_t> bytes;
};

// Trim and Level of library sounds. The sound's copy in the sound folder is rewritten atomically
// (the file the user loaded it from is never read or written), and the library entry and all its
// uses in the playlists take the new length.
class LibrarySoundTools
{
public:
    explicit LibrarySoundTools(Workspace &workspace);

    // Works the edit out for the library sound at `index` without writing anything.
    bool Plan(int index, SoundTool tool, const SoundToolSettings &settings, SoundEditPlan &plan,
              std::string &error) const;
    // Writes a plan made for the sound at `index`; the old copy goes to `previous` when given.
    bool Apply(int index, const SoundEditPlan &plan, SetAsideSound *previous, std::string &error);
    // Puts a set-aside copy back, with the entry it had.
    bool Restore(const SetAsideSound &previous, std::string &error);

private:
    bool WriteCopy(const std::string &name, const std::vector<std::uint8_t> &bytes, std::string &error);
    void SetEntry(int index, const CSound &entry);

    Workspace &m_workspace;
};

} // namespace vox
