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

std::string Hex(std::uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

std::string EquationName(int equation)
{
    return "equation " + std::to_string(equation);
}

std::string NoMemory(int equation)
{
    return "Cannot play " + EquationName(equation) + ": not enough memory for a sound this long.";
}

std::string Damaged(const std::string &what, const ImageReport::Problem &problem)
{
    return "Cannot play " + what + ": the image is damaged (" + problem.text + ").";
}

std::string Undecodable(int equation, const ImageReport::Slot &slot, const std::string &reason)
{
    return "Cannot play " + EquationName(equation) + ": sound slot " + std::to_string(slot.slot) + " at " +
           Hex(slot.address.value_or(0)) + " holds no sound the codec can decode (" + reason + ").";
}

// Samples of `samples` at `from` Hz lasting as long at `to` Hz, rounded to the nearest.
std::uint64_t SamplesAt(std::uint64_t samples, std::uint64_t from, std::uint64_t to)
{
    return (samples * to + from / 2) / from;
}

std::uint64_t RenderedLength(const Playback::Item &item, int rate)
{
    if (item.kind == Playback::Item::Kind::Silence)
        return SamplesAt(static_cast<std::uint64_t>(std::max(item.lengthMs, 0)), 1000, static_cast<std::uint64_t>(rate));
    return SamplesAt(item.sampleCount, static_cast<std::uint64_t>(item.slotRate), static_cast<std::uint64_t>(rate));
}

} // namespace

bool ImagePlayer::open(const std::filesystem::path &path, std::string &error)
{
    m_loaded = false;
    return ImageReader::Read(path, m_bytes, m_report, error) && accept(error);
}

bool ImagePlayer::load(std::vector<std::uint8_t> bytes, std::string &error)
{
    m_loaded = false;
    m_bytes = std::move(bytes);
    return ImageReader::Parse(m_bytes, m_report, error) && accept(error);
}

// Whatever is played, the module reads the header; an image cut short is damaged throughout.
bool ImagePlayer::accept(std::string &error)
{
    for (const Place place : {Place::Header, Place::Length}) {
        if (const ImageReport::Problem *problem = problemAt(place, 0)) {
            error = Damaged("the image", *problem);
            return false;
        }
    }
    m_loaded = true;
    return true;
}

const ImageReport::Problem *ImagePlayer::problemAt(Place place, int number) const
{
    const auto found = std::find_if(m_report.problems.begin(), m_report.problems.end(),
                                    [&](const ImageReport::Problem &problem) {
                                        return problem.place == place && problem.number == number;
                                    });
    return found == m_report.problems.end() ? nullptr : &*found;
}

bool ImagePlayer::equationOfKey(int key, int &equation, std::string &error) const
{
    if (!m_loaded) {
        error = "No image is open.";
        return false;
    }
    if (key < 1 || key > kKeyCount) {
        error = "There is no key " + std::to_string(key) + ": keys are 1 to " + std::to_string(kKeyCount) + ".";
        return false;
    }
    const std::string modeName = ControlModeText(m_report.controlMode.value_or(-1));
    const auto entry = std::find_if(m_report.keys.begin(), m_report.keys.end(),
                                    [&](const ImageReport::Key &candidate) { return candidate.key == key; });
    const std::string name = "key " + std::to_string(key);
    if (entry == m_report.keys.end()) {
        error = "Key " + std::to_string(key) + " plays nothing: " +
                (m_report.keys.empty() ? modeName + " has no key table." : "the key table of " + modeName + " has no entry for it.");
        return false;
    }
    if (const ImageReport::Problem *problem = problemAt(Place::Key, key)) {
        error = Damaged(name, *problem);
        return false;
    }
    if (entry->equation >= kEquationCount) {
        error = "Key " + std::to_string(key) + " plays nothing: its equation byte is " + Hex(entry->equation) +
                ", and equations are 0 to " + std::to_string(kEquationCount - 1) + ".";
        return false;
    }
    equation = entry->equation;
    return true;
}

bool ImagePlayer::resolve(int equation, Playback &playback, std::string &error) const
{
    playback = Playback{};
    playback.equation = equation;
    if (!m_loaded) {
        error = "No image is open.";
        return false;
    }
    if (equation < 0 || equation >= kEquationCount) {
        error = "There is no equation " + std::to_string(equation) + ": equations are 0 to " +
                std::to_string(kEquationCount - 1) + ".";
        return false;
    }
    if (const ImageReport::Problem *problem = problemAt(Place::Equation, equation)) {
        error = Damaged(EquationName(equation), *problem);
        return false;
    }
    const auto found = std::find_if(m_report.equations.begin(), m_report.equations.end(),
                                    [&](const ImageReport::Equation &candidate) { return candidate.number == equation; });
    if (found == m_report.equations.end())
        return true;
    for (const ImageReport::Entry &entry : found->entries) {
        Playback::Item item;
        if (entry.kind == ImageReport::Entry::Kind::Silence) {
            item.kind = Playback::Item::Kind::Silence;
            item.lengthMs = entry.lengthMs;
        } else if (!resolveSound(equation, entry.slot, item, error)) {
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
    const std::uint64_t end = slot.size ? std::min<std::uint64_t>(start + *slot.size, m_bytes.size()) : m_bytes.size();
    return std::span<const std::uint8_t>(m_bytes).subspan(static_cast<std::size_t>(start),
                                                          static_cast<std::size_t>(end - start));
}

bool ImagePlayer::resolveSound(int equation, int slot, Playback::Item &item, std::string &error) const
{
    if (const ImageReport::Problem *problem = problemAt(Place::SoundSlot, slot)) {
        error = Damaged(EquationName(equation), *problem);
        return false;
    }
    if (!m_decoder.ready(error))
        return false;
    const ImageReport::Slot &info = m_report.slots.at(static_cast<std::size_t>(slot));
    ToneCodecDecoder::SoundInfo sound;
    std::string reason;
    if (!m_decoder.probe(slotBytes(info), sound, reason)) {
        error = Undecodable(equation, info, reason);
        return false;
    }
    item.kind = Playback::Item::Kind::Sound;
    item.slot = slot;
    item.slotRate = info.sampleRate.value_or(0);
    item.encodedRate = sound.sampleRate;
    item.sampleCount = sound.sampleCount;
    return true;
}

int ImagePlayer::OutputRate(const Playback &playback, int outputRate)
{
    return outputRate != 0 ? outputRate : playback.highestRate() != 0 ? playback.highestRate() : kSilenceOnlyRate;
}

// Checks that `playback` can be rendered at `rate` and gives its length in samples.
bool ImagePlayer::measure(const Playback &playback, int rate, std::uint64_t &length, std::string &error) const
{
    if (playback.items.empty()) {
        error = "Equation " + std::to_string(playback.equation) + " plays nothing: it has no entries.";
        return false;
    }
    if (rate < kLowestOutputRate || rate > kHighestOutputRate) {
        error = "Cannot play at " + std::to_string(rate) + " Hz: the output rate is " + std::to_string(kLowestOutputRate) +
                " to " + std::to_string(kHighestOutputRate) + " Hz.";
        return false;
    }
    length = 0;
    for (const Playback::Item &item : playback.items) {
        if (item.kind == Playback::Item::Kind::Sound && !isSlot(item)) {
            error = "Cannot play " + EquationName(playback.equation) + ": sound slot " + std::to_string(item.slot) +
                    " is not a slot of this image.";
            return false;
        }
        length += RenderedLength(item, rate);
    }
    if (length > WavStreamWriter::kMostSamples) {
        error = "Cannot play " + EquationName(playback.equation) + ": it lasts " +
                std::to_string(static_cast<long long>(playback.lengthInMs() / 60000)) +
                " minutes, longer than a WAV file holds at " + std::to_string(rate) + " Hz.";
        return false;
    }
    return true;
}

bool ImagePlayer::render(const Playback &playback, int outputRate, const SampleSink &sink, std::string &error) const
{
    const int rate = OutputRate(playback, outputRate);
    std::uint64_t length = 0;
    if (!measure(playback, rate, length, error))
        return false;
    static const std::vector<std::int16_t> silence(kSilenceBlock, 0);
    try {
        for (const Playback::Item &item : playback.items) {
            if (item.kind == Playback::Item::Kind::Silence) {
                for (std::uint64_t left = RenderedLength(item, rate); left > 0;) {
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

bool ImagePlayer::render(const Playback &playback, int outputRate, MonoPcm &out, std::string &error) const
{
    out = MonoPcm{};
    std::uint64_t length = 0;
    if (!measure(playback, OutputRate(playback, outputRate), length, error))
        return false;
    try {
        out.samples.reserve(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc &) {
        error = NoMemory(playback.equation);
        return false;
    }
    out.sampleRate = OutputRate(playback, outputRate);
    const bool rendered = render(playback, outputRate, [&out](std::span<const std::int16_t> block, std::string &) {
        out.samples.insert(out.samples.end(), block.begin(), block.end());
        return true;
    }, error);
    if (!rendered)
        out = MonoPcm{};
    return rendered;
}

// A playback resolved from another image may name slots this one lacks.
bool ImagePlayer::isSlot(const Playback::Item &item) const
{
    return item.slot >= 0 && static_cast<std::size_t>(item.slot) < m_report.slots.size() && item.slotRate > 0;
}

bool ImagePlayer::renderSound(int equation, const Playback::Item &item, int outputRate, std::vector<std::int16_t> &out,
                              std::string &error) const
{
    const ImageReport::Slot &info = m_report.slots.at(static_cast<std::size_t>(item.slot));
    // The module plays the samples at the slot's rate, whatever rate they were encoded at.
    MonoPcm decoded{item.slotRate, {}};
    std::string reason;
    if (!m_decoder.decode(slotBytes(info), decoded.samples, reason)) {
        error = Undecodable(equation, info, reason);
        return false;
    }
    if (item.slotRate == outputRate) {
        out = std::move(decoded.samples);
        return true;
    }
    MonoPcm resampled;
    if (!ResampleMonoPcm(decoded, outputRate, resampled, reason)) {
        error = "Cannot play " + EquationName(equation) + ": sound slot " + std::to_string(item.slot) +
                " cannot be resampled (" + reason + ").";
        return false;
    }
    out = std::move(resampled.samples);
    return true;
}

bool ImagePlayer::renderEquation(int equation, int outputRate, MonoPcm &out, std::string &error) const
{
    Playback playback;
    return resolve(equation, playback, error) && render(playback, outputRate, out, error);
}

} // namespace vox
