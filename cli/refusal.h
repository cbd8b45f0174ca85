#pragma once

#include "common/text.h"

#include <iostream>
#include <string>

namespace vox::cli {

// A refusal of vxtool's own: the reason on standard error, exit code 1.
inline int refuse(const std::string &text)
{
    std::cerr << "vxtool: " << text << '\n';
    return 1;
}

inline int refuse(const char *text)
{
    return refuse(std::string(text));
}

inline int refuse(const Text &text)
{
    return refuse(text.english());
}

} // namespace vox::cli
