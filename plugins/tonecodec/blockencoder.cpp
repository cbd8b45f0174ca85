#include "plugins/tonecodec/blockencoder.h"

#include "plugins/tonecodec/bitwriter.h"
#include "plugins/tonecodec/codectables.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace vox::codec {

namespace {

constexpr int kCandidatePredictors = 2;
// The runner-up predictor is tried only when its residual energy is within this factor of the best.
constexpr double kRunnerUpMargin = 1.1;
constexpr int kQuantiserResolution = 16; // cells per step in the quantiser table
constexpr int kLastStep = static_cast<int>(kSteps.size()) - 1;
constexpr std::size_t kChunkBlocks = 256; // blocks chosen by one thread at a time

} // namespace

// The search loops are plain arithmetic on arrays; on x86-64 a second copy built for AVX2 runs
// where the processor has it (GCC only: clang wants the clones named where they are first declared).
// Both copies compute the same values in the same order.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define VOX_SEARCH_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VOX_SEARCH_CLONES
#endif

BlockEncoder::BlockEncoder(SpeechFormat format)
    : m_format(format), m_codeMin(-(1 << (ResidualBits(format) - 1))), m_codeMax((1 << (ResidualBits(format) - 1)) - 1)
{
    // For each cell of 1/kQuantiserResolution step (signed, rounded down), the code whose
    // level lies nearest to the cell's middle.
    const QuantiserLevels &levels = LevelsOf(format);
    m_cellLimit = levels[-m_codeMin] * kQuantiserResolution / kLevelUnit + 1;
    m_codeByCell.resize(static_cast<std::size_t>(2 * m_cellLimit));
    for (int cell = -m_cellLimit; cell < m_cellLimit; ++cell) {
        const double value = (cell + 0.5) * kLevelUnit / kQuantiserResolution;
        int nearest = 0;
        for (int code = m_codeMin; code <= m_codeMax; ++code) {
            const double level = code < 0 ? -levels[-code] : levels[code];
            const double nearestLevel = nearest < 0 ? -levels[-nearest] : levels[nearest];
            if (std::abs(level - value) < std::abs(nearestLevel - value))
                nearest = code;
        }
        m_codeByCell[static_cast<std::size_t>(cell + m_cellLimit)] = static_cast<std::int8_t>(nearest);
    }
    // The same by step, as the reconstructed value: one lookup less on the quantising loop's
    // critical path.
    const std::size_t cells = m_codeByCell.size();
    m_valueByCell.resize(kSteps.size() * cells);
    for (std::size_t step = 0; step < kSteps.size(); ++step) {
        const ReconstructionTable table(levels, kSteps[step]);
        for (std::size_t cell = 0; cell < cells; ++cell)
            m_valueByCell[step * cells + cell] = table[m_codeByCell[cell]];
    }
}

void BlockEncoder::encode(std::span<const std::int16_t> samples, std::vector<std::uint8_t> &out)
{
    const std::size_t blocks = (samples.size() + kBlockSamples - 1) / kBlockSamples;
    out.reserve(out.size() + blocks * BlockBytes(m_format, kBlockSamples));
    std::vector<Choice> choices(blocks);
    const std::size_t chunks = (blocks + kChunkBlocks - 1) / kChunkBlocks;
    if (chunks < 2) {
        chooseRange(samples, 0, blocks, choices);
        writeRange(samples, 0, blocks, choices, out);
        return;
    }
    // Chunks of blocks are chosen by whichever thread claims them first: a helper from the
    // front, and this thread, whenever the next chunk to write is not ready, the chunk itself or
    // one from the back.
    std::vector<std::atomic<bool>> claimed(chunks), done(chunks);
    auto choose = [&](std::size_t chunk) {
        chooseRange(samples, chunk * kChunkBlocks, std::min(blocks, (chunk + 1) * kChunkBlocks), choices);
        done[chunk].store(true, std::memory_order_release);
        done[chunk].notify_one();
    };
    std::jthread helper([&] {
        for (std::size_t chunk = 0; chunk < chunks; ++chunk)
            if (!claimed[chunk].exchange(true))
                choose(chunk);
    });
    std::size_t fromBack = chunks;
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
        while (!done[chunk].load(std::memory_order_acquire)) {
            if (!claimed[chunk].exchange(true)) {
                choose(chunk);
                break;
            }
            while (fromBack > chunk + 1 && claimed[fromBack - 1].exchange(true))
                --fromBack;
            if (fromBack > chunk + 1)
                choose(--fromBack);
            else
                done[chunk].wait(false, std::memory_order_acquire);
        }
        writeRange(samples, chunk * kChunkBlocks, std::min(blocks, (chunk + 1) * kChunkBlocks), choices, out);
    }
}

void BlockEncoder::writeRange(std::span<const std::int16_t> samples, std::size_t firstBlock, std::size_t endBlock,
                              const std::vector<Choice> &choices, std::vector<std::uint8_t> &out)
{
    for (std::size_t block = firstBlock; block < endBlock; ++block) {
        const std::size_t start = block * kBlockSamples;
        const int n = static_cast<int>(std::min<std::size_t>(kBlockSamples, samples.size() - start));
        writeBlock(samples.data() + start, n, choices[block], out);
    }
}

void BlockEncoder::chooseRange(std::span<const std::int16_t> samples, std::size_t firstBlock, std::size_t endBlock,
                               std::vector<Choice> &choices) const
{
    for (std::size_t block = firstBlock; block < endBlock; ++block) {
        const std::size_t start = block * kBlockSamples;
        const int n = static_cast<int>(std::min<std::size_t>(kBlockSamples, samples.size() - start));
        const std::int32_t previous = start >= 1 ? samples[start - 1] : 0;
        const std::int32_t beforePrevious = start >= 2 ? samples[start - 2] : 0;
        choices[block] = chooseBlock(samples.data() + start, n, previous, beforePrevious);
    }
}

inline std::int64_t BlockEncoder::quantisationCell(std::int32_t residual, std::int64_t inverse) const
{
    return std::clamp<std::int64_t>((residual * inverse) >> 16, -m_cellLimit, m_cellLimit - 1);
}

// 65536 / step in cells, so that a residual times this, shifted right by 16, is its cell.
inline std::int64_t CellScale(std::int32_t step)
{
    return (std::int64_t(kQuantiserResolution) * 65536 + step / 2) / step;
}

// Ranks the predictors by the energy of their residual, computed from the block's correlations
// rather than by running each predictor, then searches the steps of the best few.
VOX_SEARCH_CLONES BlockEncoder::Choice BlockEncoder::chooseBlock(const std::int16_t *x, int n, std::int32_t previous,
                                               std::int32_t beforePrevious) const
{
    std::int64_t r00 = 0, r01 = 0, r02 = 0, r11 = 0, r12 = 0, r22 = 0;
    std::int64_t s1 = previous, s2 = beforePrevious;
    for (int i = 0; i < n; ++i) {
        const std::int64_t s0 = x[i];
        r00 += s0 * s0;
        r01 += s0 * s1;
        r02 += s0 * s2;
        r11 += s1 * s1;
        r12 += s1 * s2;
        r22 += s2 * s2;
        s2 = s1;
        s1 = s0;
    }
    double energies[kPredictors.size()];
    int order[kPredictors.size()];
    for (std::size_t k = 0; k < kPredictors.size(); ++k) {
        const double a = kPredictors[k].a / 4096.0, b = kPredictors[k].b / 4096.0;
        energies[k] = double(r00) - 2 * a * double(r01) - 2 * b * double(r02) + a * a * double(r11) +
                      2 * a * b * double(r12) + b * b * double(r22);
        order[k] = static_cast<int>(k);
    }
    std::partial_sort(order, order + kCandidatePredictors, order + kPredictors.size(), [&](int l, int r) {
        return energies[l] < energies[r] || (energies[l] == energies[r] && l < r);
    });

    Choice best;
    for (int k = 0; k < kCandidatePredictors && best.error != 0; ++k) {
        if (k > 0 && energies[order[k]] > kRunnerUpMargin * energies[order[0]])
            break;
        const Choice choice = searchSteps(x, n, previous, beforePrevious, order[k], energies[order[k]]);
        if (best.error < 0 || choice.error < best.error)
            best = choice;
    }
    return best;
}

int BlockEncoder::initialStep(double residualEnergy, int n) const
{
    // The quantisers do best with a step near this fraction of the residual's spread.
    const double spread = std::sqrt(std::max(residualEnergy, 0.0) / n);
    const double target = spread * (m_format == SpeechFormat::Mdm ? 0.12 : 0.22);
    const auto at = std::lower_bound(kSteps.begin(), kSteps.end(), static_cast<std::int32_t>(target));
    return std::min(static_cast<int>(at - kSteps.begin()), kLastStep);
}

// Walks from the first guess while the quantisation error of the residual falls.
VOX_SEARCH_CLONES BlockEncoder::Choice BlockEncoder::searchSteps(const std::int16_t *x, int n, std::int32_t previous,
                                               std::int32_t beforePrevious, int predictor, double energy) const
{
    // The residual in floating point (the decoder's rounding and clamping hardly matter to the
    // choice), over the block with the two samples before it, so the loop vectorises.
    float samples[kBlockSamples + 2];
    samples[0] = float(beforePrevious);
    samples[1] = float(previous);
    for (int i = 0; i < n; ++i)
        samples[i + 2] = float(x[i]);
    const float a = kPredictors[predictor].a / 4096.0f, b = kPredictors[predictor].b / 4096.0f;
    float residuals[kBlockSamples];
    for (int i = 0; i < n; ++i)
        residuals[i] = samples[i + 2] - (a * samples[i + 1] + b * samples[i]);

    const int guess = initialStep(energy, n);
    Choice best{predictor, guess, quantisationError(residuals, n, guess)};
    for (int direction : {-1, 1}) {
        for (int step = guess + direction; step >= 0 && step <= kLastStep && best.error > 0; step += direction) {
            const float error = quantisationError(residuals, n, step);
            if (error >= best.error)
                break;
            best = {predictor, step, error};
        }
        if (best.step != guess)
            break; // smaller steps did better: larger ones will not
    }
    return best;
}

// The squared quantisation error of a residual at one step, estimated with the smooth curve
// the level tables were rounded from: a loop without table lookups, which the compiler turns
// into vector code. Only the search uses it; the blocks are written with the exact tables.
VOX_SEARCH_CLONES float BlockEncoder::quantisationError(const float *residuals, int n, int stepIndex) const
{
    const LevelCurve curve = LevelCurveOf(m_format);
    const float step = float(kSteps[stepIndex]);
    const float inverse = 1.0f / step;
    const float positiveTop = float(m_codeMax), negativeTop = float(-m_codeMin);
    float error = 0;
    for (int i = 0; i < n; ++i) {
        const float r = residuals[i];
        const float u = std::fabs(r) * inverse; // in steps
        const float bend = std::max(u - curve.knee, 0.0f);
        const float along = curve.knee + (std::sqrt(1.0f + 4.0f * curve.growth * bend) - 1.0f) / (2.0f * curve.growth);
        float k = float(static_cast<int>(std::min(u, along) + 0.5f)); // nearest; the value is not negative
        k = std::min(k, r > 0 ? positiveTop : negativeTop);
        const float over = std::max(k - curve.knee, 0.0f);
        const float e = u - (k + curve.growth * over * over);
        error += e * e;
    }
    return error * step * step;
}

void BlockEncoder::writeBlock(const std::int16_t *x, int n, const Choice &choice, std::vector<std::uint8_t> &out)
{
    const Predictor p = kPredictors[choice.predictor];
    const std::int64_t inverse = CellScale(kSteps[choice.step]);
    const std::int8_t *codeByCell = m_codeByCell.data() + m_cellLimit;
    const std::int32_t *valueByCell = m_valueByCell.data() + choice.step * m_codeByCell.size() + m_cellLimit;
    const int bits = ResidualBits(m_format);
    BitWriter writer(out);
    writer.put(static_cast<std::uint32_t>(choice.predictor), kPredictorBits);
    writer.put(static_cast<std::uint32_t>(choice.step), kStepBits);
    for (int i = 0; i < n; ++i) {
        const std::int32_t prediction = Predict(p, m_previous, m_beforePrevious);
        const std::int64_t cell = quantisationCell(x[i] - prediction, inverse);
        writer.put(static_cast<std::uint32_t>(codeByCell[cell]), bits);
        m_beforePrevious = m_previous;
        m_previous = ClampSample(prediction + valueByCell[cell]);
    }
}

} // namespace vox::codec
