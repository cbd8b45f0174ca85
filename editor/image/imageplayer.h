#pragma once

#include "common/text.h"

#include "media/audiodecoder.h"
#include "editor/audio/tonecodecdecoder.h"
#include "editor/image/imagereport.h"
#include "editor/image/playback.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vox {

// The virtual module: plays a compiled flash image the way the module does, without the hardware.
// A key plays the equation its key table entry names in the image's control mode; an equation
// plays its entries in order, every sound slot decoded by the speech codec at the slot's rate and
// resampled once to the output rate, every silence as zeros of its length.
//
// The image is read with the image reader. What the reader flags in the parts a playback reads
// (the header, the length, the key's entry, the equation's slot, the sound slots it plays) refuses
// that playback with the problem's text; problems elsewhere do not concern it.
class ImagePlayer
{
public:
    // The decoder must outlive the player.
    explicit ImagePlayer(const ToneCodecDecoder &decoder) : m_decoder(decoder) {}

    bool open(const std::filesystem::path &path, Text &error);
    bool load(std::vector<std::uint8_t> bytes, Text &error);

    const ImageReport &report() const { return m_report; }

    // The equation key `key` (1 to 24) plays.
    bool equationOfKey(int key, int &equation, Text &error) const;
    // What equation `equation` (0 to 219) plays; an equation without entries answers an empty playback.
    bool resolve(int equation, Playback &playback, Text &error) const;
    // Takes the rendered samples block by block; false (with `error` set) stops the rendering.
    using SampleSink = std::function<bool(std::span<const std::int16_t> block, Text &error)>;

    // The rate render() plays at: `outputRate`, or the playback's highest slot rate when it is 0
    // (8000 Hz for silence alone).
    static int OutputRate(const Playback &playback, int outputRate);
    // 16-bit mono PCM at OutputRate(), handed to `sink` in blocks: however long the playback, no
    // more than one sound is held at a time. A playback longer than a WAV file holds is refused
    // before anything is rendered.
    bool render(const Playback &playback, int outputRate, const SampleSink &sink, Text &error) const;
    // The same, collected in memory.
    bool render(const Playback &playback, int outputRate, MonoPcm &out, Text &error) const;
    // resolve() and render() in one.
    bool renderEquation(int equation, int outputRate, MonoPcm &out, Text &error) const;

    // The output rates render() takes.
    static constexpr int kLowestOutputRate = 4000;
    static constexpr int kHighestOutputRate = 192000;
    // The rate of a playback of silence alone: the rate of the filler slots.
    static constexpr int kSilenceOnlyRate = 8000;

private:
    bool accept(Text &error);
    const ImageReport::Problem *problemAt(ImageReport::Problem::Place place, int number) const;
    std::span<const std::uint8_t> slotBytes(const ImageReport::Slot &slot) const;
    bool resolveSound(int equation, int slot, Playback::Item &item, Text &error) const;
    bool isSlot(const Playback::Item &item) const;
    bool measure(const Playback &playback, int rate, std::uint64_t &length, Text &error) const;
    bool renderSound(int equation, const Playback::Item &item, int outputRate, std::vector<std::int16_t> &out,
                     Text &error) const;

    const ToneCodecDecoder &m_decoder;
    std::vector<std::uint8_t> m_bytes;
    ImageReport m_report;
    bool m_loaded = false;
};

} // namespace vox
