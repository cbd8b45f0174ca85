#pragma once

#include "common/userport.h"
#include "editor/project/csoundlist.h"

#include <string>
#include <vector>

namespace vox {

// The columns of the library list (and of the library picker) and of the playlist list:
// titles and widths in pixels.
const std::vector<TableColumn> &LibraryColumns();
const std::vector<TableColumn> &PlaylistColumns();
// The library picker's columns: the library's, "No." 30 pixels wide and every other 120.
const std::vector<TableColumn> &LibraryPickerColumns();

// The texts of one row of the library list: "001", the name, "16000 Hz", "16 Bit",
// "MONO"/"STEREO", "1234 ms". `row` counts from 0.
std::vector<Text> LibraryRowTexts(const CSound &sound, int row);

// The texts of one row of the playlist list: "001", "SOUND"/"SILENCE", the name or the length.
std::vector<Text> PlaylistRowTexts(const CSound &entry, int row);

// A silence's length as the playlist shows it: "2 s" for whole seconds, else "2500 ms".
Text SilenceLengthText(int lengthMs);

// The rows of a whole library, as the list and the picker show them.
std::vector<std::vector<Text>> LibraryRows(const CSoundList &library);

} // namespace vox
