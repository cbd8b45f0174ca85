#pragma once

namespace vox {

// True when the command line asks only for text (--help, --version and their short forms), which a
// windowed program answers before it starts the window system, so that it works without a display.
bool AsksOnlyForText(int argc, char *argv[]);

} // namespace vox
