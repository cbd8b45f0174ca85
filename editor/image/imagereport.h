#pragma once

#include "common/text.h"

#include "common/flashsize.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vox {

// What the image reader found in a flash image, field by field, and every inconsistency.
struct ImageReport
{
    struct Key
    {
        int key = 0;                 // 1 to 24
        std::uint8_t function = 0;   // the function byte (0xFF: none)
        std::uint8_t equation = 0;   // the equation byte (0xFF: none)
        bool functionReplaced = false; // the byte lies under byte 28 or 30 and holds their value instead
        bool equationReplaced = false;
        bool hasFunction = true;     // false in Matrix3x8 mode, which carries equation bytes only
    };

    struct Entry
    {
        enum class Kind { Sound, Silence };
        Kind kind = Kind::Sound;
        int slot = 0;          // the sound slot a sound entry plays
        int lengthMs = 0;      // a silence's length: adjacent silence chunks are read as one silence
    };

    struct Equation
    {
        int number = 0;
        std::uint32_t codeBytes = 0; // bytes before the 0xFF fill
        std::vector<Entry> entries;
    };

    struct Slot
    {
        int slot = 0;
        std::uint8_t rateBytes[2] = {0, 0};
        std::optional<int> sampleRate;    // nullopt for rate bytes no rate writes
        std::optional<std::uint32_t> address;
        std::optional<std::uint64_t> size; // up to the next slot; nullopt when the image cannot tell
        bool filler = false;              // a copy of the encoded silence filling an unused slot
    };

    std::uint64_t fileLength = 0;

    // Header.
    bool externalMode = false;
    std::uint8_t controlModeCode = 0;
    std::optional<std::int32_t> controlMode; // the project's code of that mode
    bool dac = false;
    bool busyLow = false;
    bool pullHighResistor = false;
    std::uint8_t equationCountByte = 0;
    std::uint8_t flashSizeCode = 0;
    std::optional<FlashSize> flashSize; // of the code at byte 30
    std::vector<Key> keys;

    std::vector<Equation> equations; // the equations with entries
    std::vector<Slot> slots;         // all 510
    int librarySounds = 0;           // slots before the filler copies
    bool codeBlockBlank = false;     // the 256-byte code block is all 0xFF
    bool externalWindowWritten = false;

    std::optional<FlashSize> smallestFlash; // that holds the file's length

    // An inconsistency, with the part of the image it lies in, so that a reader of one part (the
    // player of one equation) can tell whether it matters there.
    struct Problem
    {
        enum class Place {
            Header,    // bytes 0 to 9: the image cannot be read as an image at all
            Key,       // the key table entry of key `number`
            Equation,  // equation slot `number`
            SoundSlot, // sound slot `number`: its directory entry or its data
            Length,    // the file length: cut short or never padded
            Flash,     // what only the flash loader reads: byte 28, byte 30, the code window, the size
        };
        Place place = Place::Flash;
        int number = 0;
        Text text;
    };
    std::vector<Problem> problems;
};

} // namespace vox
