#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qb::programmer {

// Faults the simulated programmer can be told to show, from a comma-separated list:
//   unplugged          every Open fails
//   open-fails=N       the first N Opens of a session fail
//   set-info-fails     SetFlashInfo refuses
//   erase-fails        InitFlash fails
//   no-erase           InitFlash reports success but leaves the chip as it was
//   write-fails=N      the Nth Program of a session fails
//   write-short=N      the Nth Program of a session writes only half its bytes
//   erase-slow=MS      every erase takes MS milliseconds more (a programmer that hangs in it)
//   flip-byte=A        the byte written at address A (decimal) lands with every bit flipped, and
//                      the programmer's own read-back misses it: only reading the chip shows it
struct SimFaults
{
    bool unplugged = false;
    int failingOpens = 0;
    bool setInfoFails = false;
    bool eraseFails = false;
    bool skipErase = false;
    int failingWrite = 0; // 1-based; 0 for none
    int shortWrite = 0;
    int eraseMilliseconds = 0;
    std::optional<std::uint32_t> flippedByte;

    // nullopt with `error` set for an unknown fault or a bad number.
    static std::optional<SimFaults> parse(const std::string &list, std::string &error);
};

} // namespace qb::programmer
