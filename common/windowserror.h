#pragma once

// The Windows side of the platform layer: the system's error codes as the error numbers
// (errno values) the rest of the program reports, and their texts.
#ifdef _WIN32

#include "common/text.h"

namespace vox {

// The errno value nearest to a Windows error code (GetLastError()); EIO for the rest.
int ErrnoFromWindowsError(unsigned long code);
// The system's own text for a Windows error code, in UTF-8 (never translated).
Text WindowsErrorText(unsigned long code);

} // namespace vox

#endif
