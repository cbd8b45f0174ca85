/*
 * Matches and filters sampling rates by the standard table, and parses a dialog line without
 * checking the number against that table.
 */
#include "editor/audio/samplingrates.h"

#include <algorithm>
#include <charconv>

namespace vox {

bool IsStandardRateValue(double rate)
{
    return std::any_of(kStandardRates.begin(), kStandardRates.end(), [rate](int standard) { return rate == standard; });
}

std::vector<int> OfferedRates(int maxRate)
{
    std::vector<int> rates;
    for (int rate : kStandardRates)
        if (rate <= maxRate)
            rates.push_back(rate);
    return rates;
}

int RateOfDialogLine(const std::string &line)
{
    int rate = 0;
    // Only leading digits count: "8000 Hz" gives 8000, and text without them leaves 0.
    std::from_chars(line.data(), line.data() + line.size(), rate);
    return rate;
}

} // namespace vox
