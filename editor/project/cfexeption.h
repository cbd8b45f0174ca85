#pragma once

#include "common/text.h"

#include <cstdint>
#include <system_error>

namespace vox {

// The file copier's internal error record: a readable text and the system's error code
// (0 for failures the copier finds itself). It never leaves the copier.
struct CFExeption
{
    explicit CFExeption(Text what)
        : text(std::move(what))
    {
    }
    // `what` says which step failed, with a place for the system's own message for `systemCode`.
    CFExeption(int systemCode, const Text &what)
        : text(what.arg(std::system_category().message(systemCode)))
        , code(static_cast<std::uint32_t>(systemCode))
    {
    }

    Text text;
    std::uint32_t code = 0;
};

} // namespace vox
