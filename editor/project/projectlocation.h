#pragma once

#include <string>

namespace vox {

// The project file a user means by `chosen`: a project folder NAME.vxproj that holds its file
// NAME.vxproj stands for that file; any other path stands for itself.
std::string ProjectFileOf(const std::string &chosen);

} // namespace vox
