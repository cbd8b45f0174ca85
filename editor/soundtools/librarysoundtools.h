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
                         LibrarySoundFigures &figures, Text &error);

// Trim and Level of library sounds. The sound's copy in the sound folder is rewritten atomically
// (the file the user loaded it from is never read or written; a copy that is a link is replaced,
// not written through), and the library entry and all its uses in the playlists take the new
// length. The window's undo history keeps the previous copy.
class LibrarySoundTools
{
public:
    explicit LibrarySoundTools(Workspace &workspace);

    // Works the edit out for the library sound at `index` without writing anything.
    bool Plan(int index, SoundTool tool, const SoundToolSettings &settings, SoundEditPlan &plan,
              Text &error) const;
    // Writes a plan made for the sound at `index`.
    bool Apply(int index, const SoundEditPlan &plan, Text &error);

private:
    Workspace &m_workspace;
};

} // namespace vox
