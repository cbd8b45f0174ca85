#pragma once

#include <array>
#include <string>
#include <vector>

namespace vox {

// The only rates a library sound may have, ascending.
inline constexpr std::array<int, 10> kStandardRates = {4000,  6000,  8000,  10000, 12000,
                                                       14000, 16000, 18000, 20000, 22000};

// True when `rate` is exactly one of the standard rates (11025 and 44100 are not).
bool IsStandardRateValue(double rate);

// The standard rates not above `maxRate`, ascending: what "Choose Sampling Rate" offers.
std::vector<int> OfferedRates(int maxRate);
// The rate a double-clicked line stands for; 0 (the empty line) means cancelled.
int RateOfDialogLine(const std::string &line);

} // namespace vox
