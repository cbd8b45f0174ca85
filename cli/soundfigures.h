#pragma once

#include "editor/project/workspace.h"
#include "editor/soundtools/soundedit.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

namespace vox::cli {

// "before → after" of the figures an edit changes, for the trim and level commands.
std::string DescribeEdit(const SoundEditPlan &plan);
// What a sound tool did to a sound: the edit, or why it left the sound as it is.
std::string DescribeOutcome(const SoundEditPlan &plan, const SoundToolSettings &settings);

// The library sounds' silent ends, peaks and loudness, and the flash bytes trimming them all
// would save, for vxtool info.
void PrintSoundFigures(const Workspace &workspace, std::ostream &out);
nlohmann::json SoundFiguresJson(const Workspace &workspace);

} // namespace vox::cli
