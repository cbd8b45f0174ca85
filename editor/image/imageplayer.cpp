/*
 * Plays the equations of a compiled flash image in software. Opening or loading keeps the raw
 * bytes next to the report the reader makes of them, and playback is allowed only once the header
 * and length are found sound. From there a key leads to an equation number, the number to a
 * playback (a list of silences and sound slots with rates and lengths), and the playback to
 * samples. Resolving probes the sounds without rendering them; rendering first measures the total
 * length, then decodes one sound at a time and passes blocks to a sink. A playback therefore
 * belongs to the image it was resolved from, and rendering checks its slots again.
 */
#include "editor/image/imageplayer.h"

#include "editor/image/imagereader.h"
#include "common/wavstreamwriter.h"
#include "editor/project/records.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace vox {
namespace {

using Place = ImageReport::Problem::Place;

// Silence is handed on in blocks of this many samples.
constexpr std::size_t kSilenceBlock = 65536;

// Uppercase digits without leading zeros: 98288 gives 0x17FF0. The longest 64-bit value needs 18
// characters and the terminator, so 32 bytes are enough.
std::string Hex(std::uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

Text EquationName(int equation)
{
    return VOX_TEXT("CoreTexts", "equation %1").arg(equation);
}

Text NoMemory(int equation)
{
    return VOX_TEXT("CoreTexts", "Cannot play %1: not enough memory for a sound this long.").arg(EquationName(equation));
}

Text Damaged(const Text &what, const ImageReport::Problem &problem)
{
    //: %1 is "equation N", "key N" or "the image", %2 what is damaged
    return VOX_TEXT("CoreTexts", "Cannot play %1: the image is damaged (%2).").arg(what).arg(problem.text);
}

// A slot without an address is shown at 0x0.
Text Undecodable(int equation, const ImageReport::Slot &slot, const Text &reason)
{
    //: %1 is "equation N", %2 a slot number, %3 an address, %4 the codec's reason
    return VOX_TEXT("CoreTexts", "Cannot play %1: sound slot %2 at %3 holds no sound the codec can decode (%4).")
        .arg(EquationName(equation))
        .arg(slot.slot)
        .arg(Hex(slot.address.value_or(0)))
        .arg(reason);
}

// Samples of `samples` at `from` Hz lasting as long at `to` Hz, rounded to the nearest.
std::uint64_t SamplesAt(std::uint64_t samples, std::uint64_t from, std::uint64_t to)
{
    // Adding half the divisor turns the truncating division into rounding: 100 samples at 11025 Hz
    // come to 72.56 at 8000 Hz, and (800000 + 5512) / 11025 gives 73. `from` is the divisor and
    // must not be zero.
    return (samples * to + from / 2) / from;
}

// Milliseconds are treated as samples at 1000 Hz, so 250 ms at 8000 Hz are 2000 samples. A
// negative silence counts as none.
std::uint64_t RenderedLength(const Playback::Item &item, int rate)
{
    if (item.kind == Playback::Item::Kind::Silence)
        return SamplesAt(static_cast<std::uint64_t>(std::max(item.lengthMs, 0)), 1000, static_cast<std::uint64_t>(rate));
    // The slot's rate sets the duration, not the rate the sound was encoded at, because
    // renderSound() plays the samples at the slot's rate too.
    return SamplesAt(item.sampleCount, static_cast<std::uint64_t>(item.slotRate), static_cast<std::uint64_t>(rate));
}

} // namespace

bool ImagePlayer::open(const std::filesystem::path &path, Text &error)
{
    // Cleared before reading: a failed read may already have replaced the bytes or the report, and
    // nothing of that mixture may be played.
    m_loaded = false;
    return ImageReader::Read(path, m_bytes, m_report, error) && accept(error);
}

bool ImagePlayer::load(std::vector<std::uint8_t> bytes, Text &error)
{
    // As in open(), a load that fails leaves no image to play, not even the earlier one.
    m_loaded = false;
    m_bytes = std::move(bytes);
    return ImageReader::Parse(m_bytes, m_report, error) && accept(error);
}

// Whatever is played, the module reads the header; an image cut short is damaged throughout.
bool ImagePlayer::accept(Text &error)
{
    // The reader files problems of the whole image under number 0. Header problems come first, so
    // their text wins when the length is wrong as well. Problems filed under Place::Flash are not
    // looked at here and do not stop playback.
    for (const Place place : {Place::Header, Place::Length}) {
        if (const ImageReport::Problem *problem = problemAt(place, 0)) {
            error = Damaged(VOX_TEXT("CoreTexts", "the image"), *problem);
            return false;
        }
    }
    m_loaded = true;
    return true;
}

// Gives the first match in the order the reader found the problems, or null. The pointer leads
// into m_report and is good only until the next open() or load().
const ImageReport::Problem *ImagePlayer::problemAt(Place place, int number) const
{
    const auto found = std::find_if(m_report.problems.begin(), m_report.problems.end(),
                                    [&](const ImageReport::Problem &problem) {
                                        return problem.place == place && problem.number == number;
                                    });
    return found == m_report.problems.end() ? nullptr : &*found;
}

// `equation` is written only on success. The checks go from the image to the key to its entry, so
// the message names the first obstacle.
bool ImagePlayer::equationOfKey(int key, int &equation, Text &error) const
{
    if (!m_loaded) {
        error = VOX_TEXT("CoreTexts", "No image is open.");
        return false;
    }
    if (key < 1 || key > kKeyCount) {
        error = VOX_TEXT("CoreTexts", "There is no key %1: keys are 1 to %2.").arg(key).arg(kKeyCount);
        return false;
    }
    // An accepted image has a known control mode, since the reader files an unknown code as a
    // header problem and accept() refuses those.
    const Text modeName = ControlModeName(m_report.controlMode.value_or(-1));
    const auto entry = std::find_if(m_report.keys.begin(), m_report.keys.end(),
                                    [&](const ImageReport::Key &candidate) { return candidate.key == key; });
    const Text name = VOX_TEXT("CoreTexts", "key %1").arg(key);
    // An empty table means the mode has no keys at all; otherwise just this key is left out. The
    // two cases get different reasons.
    if (entry == m_report.keys.end()) {
        //: %1 is a control mode
        const Text why = m_report.keys.empty() ? VOX_TEXT("CoreTexts", "%1 has no key table.").arg(modeName)
                                               //: %1 is a control mode
                                               : VOX_TEXT("CoreTexts", "the key table of %1 has no entry for it.").arg(modeName);
        //: %1 is a key number, %2 why it plays nothing
        error = VOX_TEXT("CoreTexts", "Key %1 plays nothing: %2").arg(key).arg(why);
        return false;
    }
    if (const ImageReport::Problem *problem = problemAt(Place::Key, key)) {
        error = Damaged(name, *problem);
        return false;
    }
    // The equation byte can hold up to 255, more than there are equations. An erased 0xFF ends
    // here instead of reaching resolve() as equation 255.
    if (entry->equation >= kEquationCount) {
        error = VOX_TEXT("CoreTexts", "Key %1 plays nothing: its equation byte is %2, and equations are 0 to %3.").arg(key).arg(Hex(entry->equation)).arg(kEquationCount - 1);
        return false;
    }
    equation = entry->equation;
    return true;
}

bool ImagePlayer::resolve(int equation, Playback &playback, Text &error) const
{
    // Reset before the checks, so that nothing of an earlier playback survives a refusal; the
    // equation number stays set for messages.
    playback = Playback{};
    playback.equation = equation;
    if (!m_loaded) {
        error = VOX_TEXT("CoreTexts", "No image is open.");
        return false;
    }
    if (equation < 0 || equation >= kEquationCount) {
        error = VOX_TEXT("CoreTexts", "There is no equation %1: equations are 0 to %2.").arg(equation).arg(kEquationCount - 1);
        return false;
    }
    if (const ImageReport::Problem *problem = problemAt(Place::Equation, equation)) {
        error = Damaged(EquationName(equation), *problem);
        return false;
    }
    const auto found = std::find_if(m_report.equations.begin(), m_report.equations.end(),
                                    [&](const ImageReport::Equation &candidate) { return candidate.number == equation; });
    // The reader lists only equations with entries. One that is missing from the list is simply
    // empty, which is a success here; measure() refuses it when it is to be rendered.
    if (found == m_report.equations.end())
        return true;
    for (const ImageReport::Entry &entry : found->entries) {
        Playback::Item item;
        if (entry.kind == ImageReport::Entry::Kind::Silence) {
            item.kind = Playback::Item::Kind::Silence;
            item.lengthMs = entry.lengthMs;
        } else if (!resolveSound(equation, entry.slot, item, error)) {
            // One unplayable sound refuses the whole equation, so the items gathered before it are
            // dropped rather than left as a partial playback.
            playback.items.clear();
            return false;
        }
        playback.items.push_back(item);
    }
    return true;
}

std::span<const std::uint8_t> ImagePlayer::slotBytes(const ImageReport::Slot &slot) const
{
    // The reader has flagged a slot without an address inside the file.
    if (!slot.address || *slot.address >= m_bytes.size())
        return {};
    const std::uint64_t start = *slot.address;
    // The reader gives no size to a last slot that is not a filler, nor to one whose successor has
    // no address or starts earlier. Such a slot runs to the end of the file. A known size is cut
    // at the end of the file, so the view never leaves m_bytes.
    const std::uint64_t end = slot.size ? std::min<std::uint64_t>(start + *slot.size, m_bytes.size()) : m_bytes.size();
    return std::span<const std::uint8_t>(m_bytes).subspan(static_cast<std::size_t>(start),
                                                          static_cast<std::size_t>(end - start));
}

bool ImagePlayer::resolveSound(int equation, int slot, Playback::Item &item, Text &error) const
{
    if (const ImageReport::Problem *problem = problemAt(Place::SoundSlot, slot)) {
        error = Damaged(EquationName(equation), *problem);
        return false;
    }
    if (!m_decoder.ready(error))
        return false;
    // The index is in range: the report holds one slot per library position, and an equation
    // naming a higher slot is flagged by the reader and refused in resolve() before this call.
    const ImageReport::Slot &info = m_report.slots.at(static_cast<std::size_t>(slot));
    ToneCodecDecoder::SoundInfo sound;
    Text reason;
    if (!m_decoder.probe(slotBytes(info), sound, reason)) {
        error = Undecodable(equation, info, reason);
        return false;
    }
    item.kind = Playback::Item::Kind::Sound;
    item.slot = slot;
    // An unknown rate code is filed as a problem of the slot and was refused above, so the 0 does
    // not reach a playback from here.
    item.slotRate = info.sampleRate.value_or(0);
    item.encodedRate = sound.sampleRate;
    // The sample count from the probe lets measure() work out the length before anything is
    // decoded.
    item.sampleCount = sound.sampleCount;
    return true;
}

int ImagePlayer::OutputRate(const Playback &playback, int outputRate)
{
    // A rate asked for is passed on unchecked; measure() holds it against the allowed range.
    return outputRate != 0 ? outputRate : playback.highestRate() != 0 ? playback.highestRate() : kSilenceOnlyRate;
}

// Checks that `playback` can be rendered at `rate` and gives its length in samples.
bool ImagePlayer::measure(const Playback &playback, int rate, std::uint64_t &length, Text &error) const
{
    if (playback.items.empty()) {
        error = VOX_TEXT("CoreTexts", "Equation %1 plays nothing: it has no entries.").arg(playback.equation);
        return false;
    }
    if (rate < kLowestOutputRate || rate > kHighestOutputRate) {
        error = VOX_TEXT("CoreTexts", "Cannot play at %1 Hz: the output rate is %2 to %3 Hz.").arg(rate).arg(kLowestOutputRate).arg(kHighestOutputRate);
        return false;
    }
    length = 0;
    for (const Playback::Item &item : playback.items) {
        // Must come before RenderedLength(), which divides by the slot's rate.
        if (item.kind == Playback::Item::Kind::Sound && !isSlot(item)) {
            error = VOX_TEXT("CoreTexts", "Cannot play %1: sound slot %2 is not a slot of this image.").arg(EquationName(playback.equation)).arg(item.slot);
            return false;
        }
        length += RenderedLength(item, rate);
    }
    // Tested on the sum at the output rate, so the same playback may fit at 8000 Hz and be refused
    // at 192000 Hz.
    if (length > WavStreamWriter::kMostSamples) {
        //: %1 is "equation N", %2 a number of minutes, %3 a sampling rate
        error = VOX_TEXT("CoreTexts", "Cannot play %1: it lasts %2 minutes, longer than a WAV file holds at %3 Hz.")
                    .arg(EquationName(playback.equation))
                    .arg(static_cast<long long>(playback.lengthInMs() / 60000))
                    .arg(rate);
        return false;
    }
    return true;
}

// Blocks reach the sink in playing order. A false from the sink ends the rendering at once, and
// its error text is passed on unchanged; blocks already handed over are not taken back.
bool ImagePlayer::render(const Playback &playback, int outputRate, const SampleSink &sink, Text &error) const
{
    const int rate = OutputRate(playback, outputRate);
    std::uint64_t length = 0;
    if (!measure(playback, rate, length, error))
        return false;
    // One block of zeros, built on first use and shared by later calls. Sinks get a read-only view
    // of it.
    static const std::vector<std::int16_t> silence(kSilenceBlock, 0);
    try {
        for (const Playback::Item &item : playback.items) {
            if (item.kind == Playback::Item::Kind::Silence) {
                for (std::uint64_t left = RenderedLength(item, rate); left > 0;) {
                    // A silence of 150000 samples goes out as 65536, 65536 and 18928.
                    const std::size_t block = static_cast<std::size_t>(std::min<std::uint64_t>(left, kSilenceBlock));
                    if (!sink(std::span(silence).first(block), error))
                        return false;
                    left -= block;
                }
                continue;
            }
            std::vector<std::int16_t> sound; // decoded again where it plays again: only one is held
            if (!renderSound(playback.equation, item, rate, sound, error) || !sink(sound, error))
                return false;
        }
    } catch (const std::bad_alloc &) {
        error = NoMemory(playback.equation);
        return false;
    }
    return true;
}

bool ImagePlayer::render(const Playback &playback, int outputRate, MonoPcm &out, Text &error) const
{
    out = MonoPcm{};
    std::uint64_t length = 0;
    // Measured here for the reservation; the streaming render() below measures again for itself.
    if (!measure(playback, OutputRate(playback, outputRate), length, error))
        return false;
    try {
        // Reserving the full length makes a shortage of memory show before any sound is decoded,
        // and spares the vector from growing and copying block by block.
        out.samples.reserve(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc &) {
        error = NoMemory(playback.equation);
        return false;
    }
    out.sampleRate = OutputRate(playback, outputRate);
    const bool rendered = render(playback, outputRate, [&out](std::span<const std::int16_t> block, Text &) {
        out.samples.insert(out.samples.end(), block.begin(), block.end());
        return true;
    }, error);
    // A failure halfway leaves an empty result, not the part already collected.
    if (!rendered)
        out = MonoPcm{};
    return rendered;
}

// A playback resolved from another image may name slots this one lacks.
bool ImagePlayer::isSlot(const Playback::Item &item) const
{
    // A zero rate is refused too, because lengths are computed by dividing by it.
    return item.slot >= 0 && static_cast<std::size_t>(item.slot) < m_report.slots.size() && item.slotRate > 0;
}

bool ImagePlayer::renderSound(int equation, const Playback::Item &item, int outputRate, std::vector<std::int16_t> &out,
                              Text &error) const
{
    // measure() has passed the item through isSlot(), so the index exists in this image.
    const ImageReport::Slot &info = m_report.slots.at(static_cast<std::size_t>(item.slot));
    // The module plays the samples at the slot's rate, whatever rate they were encoded at.
    MonoPcm decoded{item.slotRate, {}};
    Text reason;
    if (!m_decoder.decode(slotBytes(info), decoded.samples, reason)) {
        error = Undecodable(equation, info, reason);
        return false;
    }
    // With equal rates the decoded samples are moved out untouched, without a resampling pass.
    if (item.slotRate == outputRate) {
        out = std::move(decoded.samples);
        return true;
    }
    MonoPcm resampled;
    if (!ResampleMonoPcm(decoded, outputRate, resampled, reason)) {
        //: %1 is "equation N", %2 a slot number, %3 the resampler's reason
        error = VOX_TEXT("CoreTexts", "Cannot play %1: sound slot %2 cannot be resampled (%3).")
                    .arg(EquationName(equation))
                    .arg(item.slot)
                    .arg(reason);
        return false;
    }
    out = std::move(resampled.samples);
    return true;
}

// Resolving stops the call on failure, so `out` is not touched when the equation cannot be
// resolved. An equation without entries resolves but is refused by render().
bool ImagePlayer::renderEquation(int equation, int outputRate, MonoPcm &out, Text &error) const
{
    Playback playback;
    return resolve(equation, playback, error) && render(playback, outputRate, out, error);
}

} // namespace vox
