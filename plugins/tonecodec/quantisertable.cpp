/*
 * Turns the quantiser of a format into two lookups: cell to nearest code, and step index plus cell
 * to reconstructed value. The constructor fills the code table first, because the value table is
 * derived through it. In both, cell -cellLimit() sits at the start of a row.
 */
#include "plugins/tonecodec/quantisertable.h"

#include "plugins/tonecodec/codectables.h"

#include <cmath>

namespace vox::codec {

const QuantiserTable &QuantiserTable::Of(SpeechFormat format)
{
    // Function-local statics are built on first use, and C++ makes that initialisation
    // thread-safe.
    static const QuantiserTable mdm(SpeechFormat::Mdm);
    static const QuantiserTable apm(SpeechFormat::Apm);
    return format == SpeechFormat::Mdm ? mdm : apm;
}

QuantiserTable::QuantiserTable(SpeechFormat format)
{
    const QuantiserLevels &levels = LevelsOf(format);
    const int codeMin = -(1 << (ResidualBits(format) - 1));
    const int codeMax = (1 << (ResidualBits(format) - 1)) - 1;
    const auto levelOf = [&](int code) { return code < 0 ? -levels[-code] : levels[code]; };
    m_cellLimit = levels[-codeMin] * kCellsPerStep / kLevelUnit + 1;
    m_codeByCell.resize(static_cast<std::size_t>(2 * m_cellLimit));
    for (int cell = -m_cellLimit; cell < m_cellLimit; ++cell) {
        const double middle = (cell + 0.5) * kLevelUnit / kCellsPerStep;
        int nearest = 0;
        for (int code = codeMin; code <= codeMax; ++code) {
            // Middles are odd multiples of 1/8 of a quarter step and levels are whole, so no
            // middle falls halfway between two levels.
            if (std::abs(levelOf(code) - middle) < std::abs(levelOf(nearest) - middle))
                nearest = code;
        }
        m_codeByCell[static_cast<std::size_t>(cell + m_cellLimit)] = static_cast<std::int8_t>(nearest);
    }
    const std::size_t cells = m_codeByCell.size();
    m_valueByCell.resize(kSteps.size() * cells);
    for (std::size_t step = 0; step < kSteps.size(); ++step) {
        const ReconstructionTable table(levels, kSteps[step]);
        for (std::size_t cell = 0; cell < cells; ++cell)
            m_valueByCell[step * cells + cell] = table[m_codeByCell[cell]];
    }
}

} // namespace vox::codec
