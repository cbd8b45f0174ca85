#include "editor/project/playlistunits.h"

namespace vox {

int PlaylistUnits(const CSoundList &playlist)
{
    int units = 0;
    for (const CSound &entry : playlist)
        units += entry.isSound() ? 3 : 2;
    return units;
}

} // namespace vox
