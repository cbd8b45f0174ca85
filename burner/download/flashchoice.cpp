/*
 * Converts the chosen flash size's capacity from bytes to bits.
 */
#include "burner/download/flashchoice.h"

namespace qb {

std::uint32_t CapacityBits(FlashChoice choice)
{
    return choice ? vox::FactsOf(*choice).capacityBytes * 8 : 0;
}

} // namespace qb
