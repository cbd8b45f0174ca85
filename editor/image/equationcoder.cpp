/*
 * Translates playlists into the byte codes of an equation slot. The constructor indexes the
 * library by path once, and Encode looks up each sound there. CodeSize needs no library, because a
 * sound takes three bytes whatever its position.
 */
#include "editor/image/equationcoder.h"

#include "editor/image/imagelayout.h"

namespace vox {

EquationCoder::EquationCoder(const CSoundList &library)
{
    int position = 0;
    for (const CSound &sound : library)
        m_slotOfPath.try_emplace(sound.path, position++); // the first sound with a path wins
}

int EquationCoder::SlotOf(const std::string &path) const
{
    const auto found = m_slotOfPath.find(path);
    return found == m_slotOfPath.end() ? image::kFallbackSlot : found->second;
}

std::vector<std::uint8_t> EquationCoder::Encode(const CSoundList &playlist) const
{
    std::vector<std::uint8_t> codes;
    for (const CSound &entry : playlist) {
        if (entry.isSound()) {
            const int slot = SlotOf(entry.path);
            codes.push_back(image::kSoundCode);
            // Slot 300 becomes 0x01, 0x2C.
            codes.push_back(static_cast<std::uint8_t>(slot >> 8));
            codes.push_back(static_cast<std::uint8_t>(slot & 0xFF));
        } else {
            AppendSilence(entry.lengthMs, codes);
        }
    }
    return codes;
}

std::size_t EquationCoder::CodeSize(const CSoundList &playlist)
{
    std::size_t size = 0;
    std::vector<std::uint8_t> silence;
    for (const CSound &entry : playlist) {
        if (entry.isSound()) {
            size += 3;
        } else {
            // Measuring through the same AppendSilence that Encode uses keeps the computed size
            // equal to the encoded one.
            silence.clear();
            AppendSilence(entry.lengthMs, silence);
            size += silence.size();
        }
    }
    return size;
}

// Writes at most one seconds chunk, then chunks of 250 ms, then the remainder: 2600 ms gives 2 s,
// 250, 250 and 100, eight bytes in all. A zero or negative length adds nothing.
void EquationCoder::AppendSilence(std::int32_t lengthMs, std::vector<std::uint8_t> &codes)
{
    std::int32_t rest = lengthMs;
    if (rest >= 1000) {
        codes.push_back(image::kSilenceSecondsCode);
        codes.push_back(static_cast<std::uint8_t>(rest / 1000));
        rest %= 1000;
    }
    while (rest >= 250) {
        codes.push_back(image::kSilenceMsCode);
        codes.push_back(250);
        rest -= 250;
    }
    if (rest > 0) {
        codes.push_back(image::kSilenceMsCode);
        codes.push_back(static_cast<std::uint8_t>(rest));
    }
}

} // namespace vox
