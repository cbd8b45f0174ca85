#pragma once

#include "editor/session/commandmap.h"

#include <QIcon>

namespace vox {

// The pictures of the six toolbar buttons, drawn by the program itself: a blank page, an opening
// folder, a circuit board, a hammer, a cable running to a device and a question mark.
QIcon ToolbarPicture(CommandId button);

} // namespace vox
