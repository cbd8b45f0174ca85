#pragma once

#include "common/soundlength.h"

#include <cstdint>
#include <vector>

namespace vox {

// What one equation of a flash image plays, in order: its sound slots, with the rate the module
// plays each at and how long it lasts, and its silences.
struct Playback
{
    struct Item
    {
        enum class Kind { Sound, Silence };
        Kind kind = Kind::Sound;
        int slot = 0;                  // a sound's slot
        int slotRate = 0;              // the rate of the slot's directory entry, which the module plays it at
        std::uint32_t encodedRate = 0; // the rate in the sound's own header; another only for a sound
                                       // the library never took (an 11025 Hz sound plays at 8000 Hz)
        std::uint32_t sampleCount = 0; // a sound's samples
        int lengthMs = 0;              // a silence's length

        std::int64_t lengthInMs() const { return kind == Kind::Silence ? lengthMs : SoundLengthMs(sampleCount, slotRate); }
    };

    int equation = 0;
    std::vector<Item> items; // empty: the equation has no entries and plays nothing

    // The sum of its items' lengths, as they are listed.
    std::int64_t lengthInMs() const
    {
        std::int64_t total = 0;
        for (const Item &item : items)
            total += item.lengthInMs();
        return total;
    }

    // The highest slot rate among its sounds; 0 when it plays only silence.
    int highestRate() const
    {
        int highest = 0;
        for (const Item &item : items) {
            if (item.kind == Item::Kind::Sound && item.slotRate > highest)
                highest = item.slotRate;
        }
        return highest;
    }
};

} // namespace vox
