#pragma once

#include "common/speechformat.h"
#include "plugins/tonecodec/codectables.h"

#include <cstdint>
#include <span>
#include <tuple>
#include <vector>

namespace vox::codec {

class QuantiserTable;

// The step search sums its error estimates in this many lanes; a block's residuals are padded to
// whole lanes.
constexpr int kSearchLanes = 8;
constexpr int kPaddedBlockSamples = (kBlockSamples + kSearchLanes - 1) / kSearchLanes * kSearchLanes;

// Encodes a stream of 16-bit samples block by block, in two steps:
//  1. For every block, choose predictor and step: the predictors whose residual energy is
//     lowest are tried with the steps around a first guess, on the residual of the original
//     samples. This depends on the input alone, so on a long sound two threads share the choosing;
//     on a short one the next block is chosen while the one before is written.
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

    // A block's samples and the two before it (zeros before the sound).
    struct BlockInput
    {
        const std::int16_t *x = nullptr;
        int n = 0;
        std::int32_t previous = 0;
        std::int32_t beforePrevious = 0;
    };

    // The walk over the steps of one predictor, one error estimate at a time.
    class StepWalk
    {
    public:
        void start(const BlockEncoder &encoder, const BlockInput &input, int predictor, double energy);
        void advance(const BlockEncoder &encoder);
        bool finished() const { return m_finished; }
        const Choice &best() const { return m_best; }

    private:
        void settle();
        void endDirection();

        float m_residuals[kPaddedBlockSamples];
        int m_n = 0;
        int m_guess = 0;
        int m_direction = -1;
        int m_step = 0;
        Choice m_best;
        bool m_finished = true;
    };

    // The choice of one block's predictor and step, one error estimate at a time, so that it can
    // run between the steps of writing the block before.
    class BlockSearch
    {
    public:
        void start(const BlockEncoder &encoder, const BlockInput &input);
        void advance(const BlockEncoder &encoder);
        void finish(const BlockEncoder &encoder);
        bool finished() const { return m_finished; }
        const Choice &choice() const { return m_best; }

    private:
        void measureEnergies(const BlockInput &input);
        void rank();

        BlockInput m_input;
        double m_energies[std::tuple_size_v<decltype(kPredictors)>];
        int m_first = 0;
        int m_second = 0;
        bool m_onRunnerUp = false;
        StepWalk m_walk;
        Choice m_best;
        bool m_finished = true;
    };

    static BlockInput InputOf(std::span<const std::int16_t> samples, std::size_t block);
    void chooseRange(std::span<const std::int16_t> samples, std::size_t firstBlock, std::size_t endBlock,
                     std::vector<Choice> &choices) const;
    void chooseAndWrite(std::span<const std::int16_t> samples, std::size_t blocks, std::vector<std::uint8_t> &out);
    int initialStep(double residualEnergy, int n) const;
    float quantisationError(const float *residuals, int n, int stepIndex) const;
    void writeRange(std::span<const std::int16_t> samples, std::size_t firstBlock, std::size_t endBlock,
                    const std::vector<Choice> &choices, std::vector<std::uint8_t> &out);
    void writeBlock(const BlockInput &input, const Choice &choice, std::vector<std::uint8_t> &out,
                    BlockSearch *alongside);

    SpeechFormat m_format;
    int m_codeMin;
    int m_codeMax;
    const QuantiserTable &m_quantiser;
    std::int32_t m_previous = 0;
    std::int32_t m_beforePrevious = 0;
};

} // namespace vox::codec
