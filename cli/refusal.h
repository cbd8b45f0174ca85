#pragma once

#include <iostream>
#include <string>

namespace vox::cli {

// A refusal of vxtool's own: the reason on standard error, exit code 1.
inline int refuse(const std::string &text)
{
    std::cerr << "vxtool: " << text << '\n';
    return 1;
}

} // namespace vox::cli
