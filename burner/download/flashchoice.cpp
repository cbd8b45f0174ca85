#include "burner/download/flashchoice.h"

namespace qb {

std::uint32_t CapacityBits(FlashChoice choice)
{
    return choice ? vox::FactsOf(*choice).capacityBytes * 8 : 0;
}

std::optional<int> EraseTickMilliseconds(FlashChoice choice)
{
    return choice ? std::optional<int>(vox::FactsOf(*choice).eraseTickMs) : std::nullopt;
}

} // namespace qb
