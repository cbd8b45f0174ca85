#pragma once

namespace vox {

// The title every VoxBuilder message box carries unless it names another caption.
inline constexpr const char *kProgramTitle = "RK4500 SpeechKit V1.0";
// The caption of a box shown without a caption of its own: the program's name.
inline constexpr const char *kProgramName = "VoxBuilder";
// The window caption of an open project is its file name followed by this.
inline constexpr const char *kCaptionSuffix = " - RK4500 SpeechKit V1.0";
// The same for a project opened read-only.
inline constexpr const char *kReadOnlyCaptionSuffix = " (read-only) - RK4500 SpeechKit V1.0";

} // namespace vox
