#pragma once

#include "common/speechformat.h"

#include <cstdint>
#include <vector>

namespace vox::codec {

// The encoder's quantiser of one format, as lookups by cell: a residual scaled to
// 1/kCellsPerStep of a step (signed, rounded down) is its cell. Built once per format and
// shared, read-only, by every encoder and thread.
class QuantiserTable
{
public:
    static constexpr int kCellsPerStep = 16;

    static const QuantiserTable &Of(SpeechFormat format);

    // Cells run from -cellLimit() to cellLimit() - 1; residuals beyond fall into the end cells.
    int cellLimit() const { return m_cellLimit; }
    // The code whose level lies nearest the middle of each cell, indexed by cell.
    const std::int8_t *codeByCell() const { return m_codeByCell.data() + m_cellLimit; }
    // The value that code reconstructs at one step index, indexed by cell.
    const std::int32_t *valueByCell(int stepIndex) const
    {
        return m_valueByCell.data() + static_cast<std::size_t>(stepIndex) * m_codeByCell.size() + m_cellLimit;
    }

private:
    explicit QuantiserTable(SpeechFormat format);

    int m_cellLimit = 0;
    std::vector<std::int8_t> m_codeByCell;
    std::vector<std::int32_t> m_valueByCell; // by step index, then cell
};

} // namespace vox::codec
