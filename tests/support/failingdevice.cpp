/*
 * Passes writes on to the real device while the budget lasts: with 6 bytes left, a write of 10
 * stores 6 and fails.
 */
#include "tests/support/failingdevice.h"

#include <algorithm>
#include <cerrno>

namespace vox::test {

bool FailingDevice::writeAt(int descriptor, std::uint64_t offset, const std::uint8_t *bytes, std::size_t count)
{
    const std::size_t part = std::min(count, m_budget);
    if (part > 0 && !SaveDevice::writeAt(descriptor, offset, bytes, part))
        return false;
    m_budget -= part;
    if (part == count)
        return true;
    errno = ENOSPC;
    return false;
}

} // namespace vox::test
