#pragma once

#include "common/text.h"
#include "editor/project/csound.h"

#include <string>

namespace vox {

// A library entry for the sound file at `path` (its copy in the sound folder) named `name`,
// with the five properties read from the file. False, with `error`, when they cannot be read.
bool MakeSoundEntry(const std::string &path, const std::string &name, CSound &entry, Text &error);

// True when the file's sampling rate is exactly a standard rate; false too when it cannot be read.
bool IsStandardRate(const std::string &path);

// The text after the last dot of a file name ("" without a dot); the library takes only "wav".
std::string SoundExtension(const std::string &fileName);
inline bool HasLibraryExtension(const std::string &fileName) { return SoundExtension(fileName) == "wav"; }

} // namespace vox
