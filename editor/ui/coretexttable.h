#pragma once

#include <string>
#include <vector>

namespace vox {

// The texts and message templates the core can hand to the window and the port, in English as
// the core writes them.
const std::vector<std::string> &CoreTextTemplates();

} // namespace vox
