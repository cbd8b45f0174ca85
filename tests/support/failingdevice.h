#pragma once

#include "common/savefile.h"

#include <cstddef>

namespace vox::test {

// A disk that takes `budget` bytes and then fails as a full disk does (ENOSPC), part-way through
// the write that crosses the budget.
class FailingDevice : public SaveDevice
{
public:
    explicit FailingDevice(std::size_t budget) : m_budget(budget) {}

    bool writeAt(int descriptor, std::uint64_t offset, const std::uint8_t *bytes, std::size_t count) override;

private:
    std::size_t m_budget;
};

} // namespace vox::test
