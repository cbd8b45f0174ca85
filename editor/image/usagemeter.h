#pragma once

#include "common/text.h"

#include "editor/project/csoundlist.h"
#include "editor/project/workspace.h"

#include <string>

namespace vox {

// The two status bar texts: pane 0 the library's total playing time, pane 1 the estimated share
// of the selected flash the image will take.
struct UsageFigures
{
    Text soundLength; // "663000 msec. total"
    Text flashUsed;   // "12.34 % flash used"
};

// Estimates from durations and rates alone (42 encoded bytes per 65 samples, 68 bytes per unused
// sound slot), so it can run on every change of the library.
UsageFigures UpdateUsageFigures(const CSoundList &library, int flashSizeIndex);

// The flash bytes the estimate counts for a sound of `lengthMs` at `sampleRate`.
double EncodedSoundBytes(int sampleRate, double lengthMs);
UsageFigures UpdateUsageFigures(const Workspace &workspace);

} // namespace vox
