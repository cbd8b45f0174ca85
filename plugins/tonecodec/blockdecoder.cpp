/*
 * Rebuilds 16-bit samples from packed blocks, each sample being a prediction from the two decoded
 * before it plus a residual looked up by its code.
 */
#include "plugins/tonecodec/blockdecoder.h"

#include "plugins/tonecodec/bitreader.h"
#include "plugins/tonecodec/codectables.h"

#include <algorithm>

namespace vox::codec {

void BlockDecoder::decode(std::span<const std::uint8_t> blocks, std::uint32_t sampleCount,
                          std::vector<std::int16_t> &out)
{
    const int bits = ResidualBits(m_format);
    const QuantiserLevels &levels = LevelsOf(m_format);
    out.reserve(out.size() + sampleCount);
    std::size_t offset = 0;
    for (std::uint32_t done = 0; done < sampleCount;) {
        const int n = static_cast<int>(std::min<std::uint32_t>(kBlockSamples, sampleCount - done));
        const std::size_t size = static_cast<std::size_t>(BlockBytes(m_format, n));
        // Bytes missing at the end read as zero bits, so sampleCount samples still come out.
        const std::span<const std::uint8_t> block =
            offset < blocks.size() ? blocks.subspan(offset, std::min(size, blocks.size() - offset))
                                   : std::span<const std::uint8_t>{};
        BitReader reader(block);
        // Fields come in the order BlockEncoder::writeBlock() puts them: predictor, step, then the
        // codes.
        const Predictor &p = kPredictors[reader.get(kPredictorBits)];
        const ReconstructionTable table(levels, kSteps[reader.get(kStepBits)]);
        for (int i = 0; i < n; ++i) {
            const std::int32_t decoded = ClampSample(Predict(p, m_previous, m_beforePrevious) + table[reader.getSigned(bits)]);
            out.push_back(static_cast<std::int16_t>(decoded));
            // The history holds clamped samples and carries over into the next block, as in the
            // encoder; resetting it between blocks would make the two drift apart.
            m_beforePrevious = m_previous;
            m_previous = decoded;
        }
        offset += size;
        done += static_cast<std::uint32_t>(n);
    }
}

} // namespace vox::codec
