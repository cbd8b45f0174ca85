#pragma once

#include "editor/project/csound.h"

#include <array>
#include <string>

namespace vox {

// What a row of the two lists of the main window reads.
using LibraryRow = std::array<std::string, 6>;  // "No.", "Wav/MP3/WMA", "Sampling rate", "Bit", "Track", "Time"
using PlaylistRow = std::array<std::string, 3>; // "No.", "Type", "Wav/MP3/WMA"

// `position` counts from 0; the row number shown counts from 1 ("001").
LibraryRow LibraryRowText(const CSound &sound, int position);
PlaylistRow PlaylistRowText(const CSound &entry, int position);

} // namespace vox
