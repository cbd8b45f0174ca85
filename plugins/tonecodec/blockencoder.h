#pragma once

#include "common/speechformat.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vox::codec {

class QuantiserTable;

// Encodes a stream of 16-bit samples block by block, in two passes:
//  1. For every block, choose predictor and step: the predictors whose residual energy is
//     lowest are tried with the steps around a first guess, on the residual of the original
//     samples. This depends on the input alone, so on a long sound two threads share the choosing.
//  2. In order, quantise each block with its choice, running the decoder alongside so that
//     prediction uses the decoded samples, exactly as the decoder will.
// The output depends on the input alone, not on how the threads share the work.
class BlockEncoder
{
public:
    explicit BlockEncoder(SpeechFormat format);

    // Appends the blocks of `samples` to `out`; the last block may be short.
    void encode(std::span<const std::int16_t> samples, std::vector<std::uint8_t> &out);

private:
    struct Choice
    {
        int predictor = 0;
        int step = 0;
        float error = -1; // estimated squared error; -1 before the first try
    };

    void chooseRange(std::span<const std::int16_t> samples, std::size_t firstBlock, std::size_t endBlock,
                     std::vector<Choice> &choices) const;
    Choice chooseBlock(const std::int16_t *x, int n, std::int32_t previous, std::int32_t beforePrevious) const;
    int initialStep(double residualEnergy, int n) const;
    Choice searchSteps(const std::int16_t *x, int n, std::int32_t previous, std::int32_t beforePrevious,
                       int predictor, double energy) const;
    float quantisationError(const float *residuals, int n, int stepIndex) const;
    void writeRange(std::span<const std::int16_t> samples, std::size_t firstBlock, std::size_t endBlock,
                    const std::vector<Choice> &choices, std::vector<std::uint8_t> &out);
    void writeBlock(const std::int16_t *x, int n, const Choice &choice, std::vector<std::uint8_t> &out);

    SpeechFormat m_format;
    int m_codeMin;
    int m_codeMax;
    const QuantiserTable &m_quantiser;
    std::int32_t m_previous = 0;
    std::int32_t m_beforePrevious = 0;
};

} // namespace vox::codec
