#include "plugins/tonecodec/blockencoder.h"

#include "plugins/tonecodec/bitwriter.h"
#include "plugins/tonecodec/codectables.h"
#include "plugins/tonecodec/quantisertable.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <type_traits>

namespace vox::codec {

namespace {

// The runner-up predictor is tried only when its residual energy is within this factor of the best.
constexpr double kRunnerUpMargin = 1.1;
constexpr int kLastStep = static_cast<int>(kSteps.size()) - 1;
// The quantising loop runs this many samples between two error estimates of the next block.
constexpr int kSliceSamples = 10;
constexpr std::size_t kChunkBlocks = 256; // blocks chosen by one thread at a time
// A helper thread pays off only on long sounds (this many chunks: 17 s at 16000 Hz). Prompts are
// short, and a compile already encodes one sound per core: a helper there only competes.
constexpr std::size_t kChunksForHelper = 16;

} // namespace

// The search loops are plain arithmetic on arrays; on x86-64 a second copy built for AVX2 runs
// where the processor has it (GCC only: clang wants the clones named where they are first declared).
// Both copies compute the same values in the same order. Sanitizer builds keep one copy
// (VOX_SINGLE_FUNCTION_COPY): the copy is chosen while the library loads, before the sanitizer runs.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__) && !defined(VOX_SINGLE_FUNCTION_COPY)
#define VOX_SEARCH_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VOX_SEARCH_CLONES
#endif

BlockEncoder::BlockEncoder(SpeechFormat format)
    : m_format(format), m_codeMin(-(1 << (ResidualBits(format) - 1))), m_codeMax((1 << (ResidualBits(format) - 1)) - 1),
      m_quantiser(QuantiserTable::Of(format))
{
}

void BlockEncoder::encode(std::span<const std::int16_t> samples, std::vector<std::uint8_t> &out)
{
    const std::size_t blocks = (samples.size() + kBlockSamples - 1) / kBlockSamples;
    out.reserve(out.size() + blocks * BlockBytes(m_format, kBlockSamples));
    std::vector<Choice> choices(blocks);
    const std::size_t chunks = (blocks + kChunkBlocks - 1) / kChunkBlocks;
    if (chunks < kChunksForHelper) {
        chooseAndWrite(samples, blocks, out);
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

BlockEncoder::BlockInput BlockEncoder::InputOf(std::span<const std::int16_t> samples, std::size_t block)
{
    const std::size_t start = block * kBlockSamples;
    const int n = static_cast<int>(std::min<std::size_t>(kBlockSamples, samples.size() - start));
    const std::int32_t previous = start >= 1 ? samples[start - 1] : 0;
    const std::int32_t beforePrevious = start >= 2 ? samples[start - 2] : 0;
    return {samples.data() + start, n, previous, beforePrevious};
}

void BlockEncoder::writeRange(std::span<const std::int16_t> samples, std::size_t firstBlock, std::size_t endBlock,
                              const std::vector<Choice> &choices, std::vector<std::uint8_t> &out)
{
    for (std::size_t block = firstBlock; block < endBlock; ++block)
        writeBlock(InputOf(samples, block), choices[block], out, nullptr);
}

void BlockEncoder::chooseRange(std::span<const std::int16_t> samples, std::size_t firstBlock, std::size_t endBlock,
                               std::vector<Choice> &choices) const
{
    for (std::size_t block = firstBlock; block < endBlock; ++block) {
        BlockSearch search;
        search.start(*this, InputOf(samples, block));
        search.finish(*this);
        choices[block] = search.choice();
    }
}

// Each block is written while the next one is chosen: the quantising loop waits on its chain
// of dependent steps, and the processor fills those waits with the next block's search.
void BlockEncoder::chooseAndWrite(std::span<const std::int16_t> samples, std::size_t blocks,
                                  std::vector<std::uint8_t> &out)
{
    if (blocks == 0)
        return;
    BlockSearch next;
    next.start(*this, InputOf(samples, 0));
    next.finish(*this);
    for (std::size_t block = 0; block < blocks; ++block) {
        const Choice choice = next.choice();
        const bool last = block + 1 == blocks;
        if (!last)
            next.start(*this, InputOf(samples, block + 1));
        writeBlock(InputOf(samples, block), choice, out, last ? nullptr : &next);
        next.finish(*this);
    }
}

constexpr int PaddedCount(int n)
{
    return (n + kSearchLanes - 1) / kSearchLanes * kSearchLanes;
}

// ClampSample() and the cell clamp, for the quantising loop: the limits are seldom reached, and a
// well-predicted branch to an out-of-line clamp keeps them off the loop's chain of dependent steps
// (the compiler would turn an inline clamp into conditional moves on that chain).
template<typename Value>
[[gnu::noinline, gnu::cold]] Value ClampOutOfLine(Value value, Value lowest, Value highest)
{
    return std::clamp(value, lowest, highest);
}

template<typename Value>
inline Value RarelyClamped(Value value, Value lowest, Value highest)
{
    using Unsigned = std::make_unsigned_t<Value>;
    if (__builtin_expect(Unsigned(value - lowest) > Unsigned(highest - lowest), 0))
        return ClampOutOfLine(value, lowest, highest);
    return value;
}

// 65536 / step in cells, so that a residual times this, shifted right by 16, is its cell.
inline std::int64_t CellScale(std::int32_t step)
{
    return (std::int64_t(QuantiserTable::kCellsPerStep) * 65536 + step / 2) / step;
}

// Ranks the predictors by the energy of their residual and starts the walk over the steps of the
// best.
void BlockEncoder::BlockSearch::start(const BlockEncoder &encoder, const BlockInput &input)
{
    m_input = input;
    m_onRunnerUp = false;
    m_finished = false;
    measureEnergies(input);
    rank();
    m_walk.start(encoder, m_input, m_first, m_energies[m_first]);
}

// The energy of each predictor's residual, computed from the block's correlations rather than by
// running each predictor.
VOX_SEARCH_CLONES void BlockEncoder::BlockSearch::measureEnergies(const BlockInput &input)
{
    // The block's correlations at lags 0 to 2, in exact integers. Only three need a loop: the
    // others are the same sums shifted by a sample, mended at both ends.
    const int n = input.n;
    std::int32_t samples[kBlockSamples + 2];
    samples[0] = input.beforePrevious;
    samples[1] = input.previous;
    for (int i = 0; i < n; ++i)
        samples[i + 2] = input.x[i];
    std::int64_t r00 = 0, r01 = 0, r02 = 0;
    for (int i = 0; i < n; ++i) {
        const std::int64_t s0 = samples[i + 2];
        r00 += s0 * samples[i + 2];
        r01 += s0 * samples[i + 1];
        r02 += s0 * samples[i];
    }
    const std::int64_t previous = input.previous, beforePrevious = input.beforePrevious;
    const std::int64_t last = samples[n + 1], beforeLast = samples[n];
    const std::int64_t r11 = r00 - last * last + previous * previous;
    const std::int64_t r22 = r11 - beforeLast * beforeLast + beforePrevious * beforePrevious;
    const std::int64_t r12 = r01 - last * beforeLast + previous * beforePrevious;

    for (std::size_t k = 0; k < kPredictors.size(); ++k) {
        const double a = kPredictors[k].a / 4096.0, b = kPredictors[k].b / 4096.0;
        m_energies[k] = double(r00) - 2 * a * double(r01) - 2 * b * double(r02) + a * a * double(r11) +
                        2 * a * b * double(r12) + b * b * double(r22);
    }
}

// The lowest energy and the runner-up (ties: lower index). The two lowest energies ride along in
// registers: looking them up by index would put a load on the loop's chain. The energies are
// finite, so infinity stands for "no runner-up yet".
void BlockEncoder::BlockSearch::rank()
{
    int first = 0, second = -1;
    double firstEnergy = m_energies[0], secondEnergy = std::numeric_limits<double>::infinity();
    for (int k = 1; k < static_cast<int>(kPredictors.size()); ++k) {
        const double energy = m_energies[k];
        if (energy < firstEnergy) {
            second = first;
            secondEnergy = firstEnergy;
            first = k;
            firstEnergy = energy;
        } else if (energy < secondEnergy) {
            second = k;
            secondEnergy = energy;
        }
    }
    m_first = first;
    m_second = second;
}

// One error estimate; when the walk is over, the runner-up predictor is walked too if its
// energy is close to the best's.
void BlockEncoder::BlockSearch::advance(const BlockEncoder &encoder)
{
    if (!m_walk.finished()) {
        m_walk.advance(encoder);
        if (!m_walk.finished())
            return;
    }
    if (!m_onRunnerUp) {
        m_best = m_walk.best();
        if (m_best.error != 0 && m_energies[m_second] <= kRunnerUpMargin * m_energies[m_first]) {
            m_onRunnerUp = true;
            m_walk.start(encoder, m_input, m_second, m_energies[m_second]);
            return;
        }
    } else if (m_walk.best().error < m_best.error) {
        m_best = m_walk.best();
    }
    m_finished = true;
}

void BlockEncoder::BlockSearch::finish(const BlockEncoder &encoder)
{
    while (!m_finished)
        advance(encoder);
}

int BlockEncoder::initialStep(double residualEnergy, int n) const
{
    // The quantisers do best with a step near this fraction of the residual's spread.
    const double spread = std::sqrt(std::max(residualEnergy, 0.0) / n);
    const double target = spread * (m_format == SpeechFormat::Mdm ? 0.12 : 0.22);
    const auto at = std::lower_bound(kSteps.begin(), kSteps.end(), static_cast<std::int32_t>(target));
    return std::min(static_cast<int>(at - kSteps.begin()), kLastStep);
}

// The residual in floating point (the decoder's rounding and clamping hardly matter to the
// choice), over the block with the two samples before it so the loop vectorises; then the
// estimate at the first guess.
VOX_SEARCH_CLONES void BlockEncoder::StepWalk::start(const BlockEncoder &encoder, const BlockInput &input,
                                                     int predictor, double energy)
{
    m_n = input.n;
    float samples[kBlockSamples + 2];
    samples[0] = float(input.beforePrevious);
    samples[1] = float(input.previous);
    for (int i = 0; i < m_n; ++i)
        samples[i + 2] = float(input.x[i]);
    const float a = kPredictors[predictor].a / 4096.0f, b = kPredictors[predictor].b / 4096.0f;
    for (int i = 0; i < m_n; ++i)
        m_residuals[i] = samples[i + 2] - (a * samples[i + 1] + b * samples[i]);
    // A zero residual adds exactly nothing to the error: the padding keeps the lanes whole.
    std::fill(m_residuals + m_n, m_residuals + PaddedCount(m_n), 0.0f);

    m_guess = encoder.initialStep(energy, m_n);
    m_best = {predictor, m_guess, encoder.quantisationError(m_residuals, m_n, m_guess)};
    m_direction = -1;
    m_step = m_guess - 1;
    m_finished = false;
    settle();
}

void BlockEncoder::StepWalk::advance(const BlockEncoder &encoder)
{
    const float error = encoder.quantisationError(m_residuals, m_n, m_step);
    if (error >= m_best.error) {
        endDirection();
    } else {
        m_best = {m_best.predictor, m_step, error};
        m_step += m_direction;
    }
    settle();
}

// Ends the directions that have no step left to try, or nothing left to gain.
void BlockEncoder::StepWalk::settle()
{
    while (!m_finished && !(m_step >= 0 && m_step <= kLastStep && m_best.error > 0))
        endDirection();
}

// Smaller steps come first; larger ones are tried only if no smaller step did better.
void BlockEncoder::StepWalk::endDirection()
{
    if (m_direction < 0 && m_best.step == m_guess) {
        m_direction = 1;
        m_step = m_guess + 1;
    } else {
        m_finished = true;
    }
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
    // One running sum per lane, added up in a fixed order at the end: the lanes fill a vector
    // register, and both builds of this loop give the same sum.
    const float perGrowth = 1.0f / (2.0f * curve.growth); // a multiplication in the loop, not a division
    float lanes[kSearchLanes] = {};
    for (int at = 0; at < PaddedCount(n); at += kSearchLanes) {
        for (int lane = 0; lane < kSearchLanes; ++lane) {
            const float r = residuals[at + lane];
            const float u = std::fabs(r) * inverse; // in steps
            const float bend = std::max(u - curve.knee, 0.0f);
            const float along = curve.knee + (std::sqrt(1.0f + 4.0f * curve.growth * bend) - 1.0f) * perGrowth;
            float k = float(static_cast<int>(std::min(u, along) + 0.5f)); // nearest; the value is not negative
            k = std::min(k, r > 0 ? positiveTop : negativeTop);
            const float over = std::max(k - curve.knee, 0.0f);
            const float e = u - (k + curve.growth * over * over);
            lanes[lane] += e * e;
        }
    }
    const float error = ((lanes[0] + lanes[1]) + (lanes[2] + lanes[3])) + ((lanes[4] + lanes[5]) + (lanes[6] + lanes[7]));
    return error * step * step;
}

void BlockEncoder::writeBlock(const BlockInput &input, const Choice &choice, std::vector<std::uint8_t> &out,
                              BlockSearch *alongside)
{
    const std::int16_t *x = input.x;
    const int n = input.n;
    // The quantising loop is one long chain (each prediction needs the sample decoded before it),
    // so it keeps everything in registers and leaves the bit packing to a second loop.
    const Predictor p = kPredictors[choice.predictor];
    const std::int64_t inverse = CellScale(kSteps[choice.step]);
    const std::int64_t lowestCell = -m_quantiser.cellLimit(), highestCell = m_quantiser.cellLimit() - 1;
    const std::int8_t *codeByCell = m_quantiser.codeByCell();
    const std::int32_t *valueByCell = m_quantiser.valueByCell(choice.step);
    std::int8_t codes[kBlockSamples];
    std::int32_t previous = m_previous, beforePrevious = m_beforePrevious;
    for (int from = 0; from < n; from += kSliceSamples) {
        for (int i = from; i < std::min(n, from + kSliceSamples); ++i) {
            const std::int32_t prediction =
                RarelyClamped((p.a * previous + p.b * beforePrevious + 2048) >> 12, -32768, 32767);
            const std::int64_t cell = RarelyClamped(((x[i] - prediction) * inverse) >> 16, lowestCell, highestCell);
            codes[i] = codeByCell[cell];
            beforePrevious = previous;
            previous = RarelyClamped(prediction + valueByCell[cell], -32768, 32767);
        }
        if (alongside && !alongside->finished())
            alongside->advance(*this);
    }
    m_previous = previous;
    m_beforePrevious = beforePrevious;

    const int bits = ResidualBits(m_format);
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(BlockBytes(m_format, n)));
    BitWriter writer(out.data() + at);
    writer.put(static_cast<std::uint32_t>(choice.predictor), kPredictorBits);
    writer.put(static_cast<std::uint32_t>(choice.step), kStepBits);
    for (int i = 0; i < n; ++i)
        writer.put(static_cast<std::uint32_t>(codes[i]), bits);
}

} // namespace vox::codec
