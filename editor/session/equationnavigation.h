#pragma once

#include "editor/project/workspace.h"

namespace vox {

// "+" (or w): the next equation, unless the current one is the last or empty, so the user
// cannot step past an empty equation. Answers the equation to select.
int NextEquation(const Workspace &workspace);

// "-" (or s): the previous equation, staying at 0.
int PreviousEquation(const Workspace &workspace);

} // namespace vox
