#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace vox {

// The file copier's internal error record: a readable text and the system's error code
// (0 for failures the copier finds itself). It never leaves the copier.
struct CFExeption
{
    explicit CFExeption(std::string what)
        : text(std::move(what))
    {
    }
    // `what` says which step failed; the system's own message for `systemCode` follows it.
    CFExeption(int systemCode, const std::string &what)
        : text(what + ": " + std::system_category().message(systemCode))
        , code(static_cast<std::uint32_t>(systemCode))
    {
    }

    std::string text;
    std::uint32_t code = 0;
};

} // namespace vox
