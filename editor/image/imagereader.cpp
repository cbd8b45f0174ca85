/*
 * Decodes a flash image into a report and notes what is wrong with it instead of stopping at the
 * first fault. After a check that the fixed areas are present, one pass reads the header, key
 * table, equation slots and sound directory, then works out filler slots, slot sizes and overlaps.
 * Later steps build on fields the earlier ones left in the report, so their order matters.
 * Problems are filed by place and number, which lets the player refuse just the playback that
 * touches them. Only an unreadable or too short file makes reading fail.
 */
#include "editor/image/imagereader.h"

#include "common/fileread.h"
#include "editor/image/imageheader.h"
#include "editor/image/imagelayout.h"
#include "common/rbfheader.h"

#include <algorithm>
#include <cstdio>

namespace vox {
namespace {

// 64 MiB, eight times the largest size class, so an oversized image still gets a report while a
// huge unrelated file is turned away.
constexpr std::uintmax_t kImageSizeLimit = std::uintmax_t(64) << 20;
// Both the distance between neighbouring filler slots and the number of bytes a filler occupies.
constexpr std::uint64_t kFillerStep = 68;
constexpr std::array<std::uint8_t, 2> kFillerRate = {0x90, 0x7F};

std::string Hex(std::uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// Fills the report in a single decode() call. The bytes must reach at least to the sound data
// offset, which Parse() checks; the fixed areas are then read without further tests.
class Decoder
{
public:
    Decoder(std::span<const std::uint8_t> bytes, ImageReport &report) : m_bytes(bytes), m_report(report) {}

    // The keys need the control mode from the header. Fillers can be found only when the directory
    // is complete, and the sizes depend on which slots are fillers.
    void decode()
    {
        m_report.fileLength = m_bytes.size();
        decodeHeader();
        decodeKeys();
        for (int number = 0; number < image::kEquationSlots; ++number)
            decodeEquation(number);
        checkEquationCount();
        decodeDirectory();
        findFillers();
        measureSlots();
        decodeCodeAndWindow();
        checkLength();
    }

private:
    using Place = ImageReport::Problem::Place;

    // No bounds check. The fixed areas end with the directory: 510 entries of 8 bytes from 0x17000
    // reach exactly 0x17FF0, the shortest length Parse() accepts.
    std::uint8_t at(std::uint64_t offset) const { return m_bytes[static_cast<std::size_t>(offset)]; }
    // Problems that concern the image as a whole keep number 0, which is also what the player
    // searches for.
    void problem(Place place, const Text &text, int number = 0)
    {
        m_report.problems.push_back({place, number, text});
    }
    // The number goes into the text for the reader and into the record for lookup by equation.
    void equationProblem(int number, const Text &text)
    {
        //: %1 is an equation number, %2 what is wrong with it
        problem(Place::Equation, VOX_TEXT("CoreTexts", "equation %1: %2").arg(number).arg(text), number);
    }
    void slotProblem(int slot, const Text &text)
    {
        //: %1 is a slot number, %2 what is wrong with it
        problem(Place::SoundSlot, VOX_TEXT("CoreTexts", "sound slot %1: %2").arg(slot).arg(text), slot);
    }

    void decodeHeader()
    {
        m_report.externalMode = at(1) == 0x00;
        m_report.controlModeCode = at(2);
        m_report.controlMode = ImageLayout::ControlModeOfCode(at(2));
        m_report.dac = at(4) == 0x00;
        m_report.busyLow = at(6) == 0x00;
        m_report.pullHighResistor = at(7) != 0x00;
        m_report.equationCountByte = at(image::kEquationCountByte);
        m_report.flashSizeCode = at(image::kFlashSizeByte);
        m_report.flashSize = FlashSizeOfImageCode(m_report.flashSizeCode);

        if (at(0) != 0xFF || at(3) != 0xFF || at(5) != 0xFF)
            problem(Place::Header, VOX_TEXT("CoreTexts", "header bytes 0, 3 and 5 are not 0xFF"));
        if (at(1) != 0x00 && at(1) != 0x08)
            problem(Place::Header, VOX_TEXT("CoreTexts", "header byte 1 is %1, neither 0x00 (external mode) nor 0x08").arg(Hex(at(1))));
        if (m_report.externalMode && (at(8) != 0xFF || at(9) != 0xFF))
            problem(Place::Header, VOX_TEXT("CoreTexts", "external mode, but header bytes 8 and 9 are not 0xFF"));
        if (!m_report.controlMode)
            problem(Place::Header, VOX_TEXT("CoreTexts", "control mode code %1 at byte 2 is unknown").arg(Hex(at(2))));
        // Filed under Flash, not Header, because the size code does not affect what is played: the
        // player still accepts the image.
        if (!m_report.flashSize)
            problem(Place::Flash, VOX_TEXT("CoreTexts", "flash size code %1 at byte 30 is unknown").arg(Hex(m_report.flashSizeCode)));
    }

    // An entry is two bytes, function then equation. The replaced flags tell that a byte shown is
    // not the key's own.
    ImageReport::Key keyAt(int key, std::uint32_t position) const
    {
        ImageReport::Key entry;
        entry.key = key;
        entry.function = at(position);
        entry.equation = at(position + 1);
        entry.functionReplaced = IsReplaced(position);
        entry.equationReplaced = IsReplaced(position + 1);
        return entry;
    }

    // Header bytes 28 and 30 are written over the key table. An entry starting at 28 loses its
    // function byte, one starting at 27 its equation byte.
    static bool IsReplaced(std::uint32_t position)
    {
        return position == image::kEquationCountByte || position == image::kFlashSizeByte;
    }

    void decodeKeys()
    {
        // The layout of the table depends on the mode, so with an unknown mode the key list stays
        // empty.
        if (!m_report.controlMode)
            return;
        const auto mode = static_cast<ControlMode>(*m_report.controlMode);
        const std::uint32_t start = ImageHeader::KeyTableOffset(m_report.externalMode);
        // The matrix has one equation byte per key and no function byte, in an area of its own:
        // key 1 at 0x10A, key 24 at 0x121.
        if (mode == ControlMode::Matrix3x8) {
            for (int key = 1; key <= kKeyCount; ++key) {
                ImageReport::Key entry;
                entry.key = key;
                entry.hasFunction = false;
                entry.equation = at(image::kMatrixEquationOffset + static_cast<std::uint32_t>(key - 1));
                m_report.keys.push_back(entry);
            }
            return;
        }
        if (mode == ControlMode::ParallelPort) {
            m_report.keys.push_back(keyAt(1, start));
            // This mode has a single key whose equation byte is stored twice in a row. The report
            // takes the first copy, and a difference is filed under key 1.
            if (at(start + 2) != at(start + 1))
                problem(Place::Key, VOX_TEXT("CoreTexts", "parallel port mode, but the repeated equation byte of key 1 differs"), 1);
            return;
        }
        std::uint32_t position = start;
        for (int key : ImageHeader::KeyTableKeys(mode)) {
            if (key != ImageHeader::kBlankEntry)
                m_report.keys.push_back(keyAt(key, position));
            // Blank entries take up two bytes as well, so the position moves on even when no key
            // is reported.
            position += 2;
        }
    }

    // Reads the entry codes of one slot; adjacent silence chunks form one silence.
    void decodeEquation(int number)
    {
        const std::uint32_t start = ImageLayout::EquationSlotOffset(number);
        ImageReport::Equation equation;
        equation.number = number;
        bool silenceOpen = false; // the last chunk may be continued by a further chunk
        std::uint32_t offset = 0;
        // Entries end at the first 0xFF in code position or at the end of the slot; a completely
        // filled slot needs no end mark.
        while (offset < image::kSlotSize && at(start + offset) != image::kSlotEnd) {
            const std::uint8_t code = at(start + offset);
            // Unknown codes are given two bytes too, so one in the last byte of a slot is reported
            // as spilling rather than as unknown.
            const std::uint32_t width = code == image::kSoundCode ? 3 : 2;
            // Tested before the value bytes are read, which would otherwise come from beyond the
            // slot. A sound entry at byte 254 would need 257 bytes and is refused.
            if (offset + width > image::kSlotSize) {
                equationProblem(number, VOX_TEXT("CoreTexts", "the entry at byte %1 spills out of its 256-byte slot").arg(offset));
                break;
            }
            const std::uint8_t value = at(start + offset + 1);
            if (code == image::kSoundCode) {
                // High byte first: 01 FD is slot 509.
                addSound(equation, (value << 8) | at(start + offset + 2));
                silenceOpen = false;
            } else if (code == image::kSilenceSecondsCode || code == image::kSilenceMsCode) {
                addSilenceChunk(equation, code, value, silenceOpen);
            } else {
                equationProblem(number, VOX_TEXT("CoreTexts", "unknown entry code %1 at byte %2").arg(Hex(code)).arg(offset));
                break;
            }
            offset += width;
        }
        // Excludes the end mark. After a break it is the offset of the entry that could not be
        // read, so checkFill() starts on that entry and files a second problem; the more exact one
        // stays first in the list.
        equation.codeBytes = offset;
        checkFill(number, offset);
        // Empty equations are left out of the report, but their problems are still filed under
        // their number.
        if (!equation.entries.empty())
            m_report.equations.push_back(std::move(equation));
    }

    void addSound(ImageReport::Equation &equation, int slot)
    {
        // The entry is kept even when the slot does not exist, so the report shows what the image
        // says; the problem keeps the player from using the number as an index.
        if (slot >= kLibraryCapacity)
            equationProblem(equation.number, VOX_TEXT("CoreTexts", "sound slot %1 does not exist").arg(slot));
        equation.entries.push_back({ImageReport::Entry::Kind::Sound, slot, 0});
    }

    // 2600 ms is written as 81 02, 80 FA, 80 FA, 80 64. The seconds chunk opens a silence of 2000
    // ms, the two full chunks of 250 raise it to 2500, and the 100 completes and closes it.
    void addSilenceChunk(ImageReport::Equation &equation, std::uint8_t code, std::uint8_t value, bool &open)
    {
        const bool seconds = code == image::kSilenceSecondsCode;
        if (value == 0 || (!seconds && value > 250))
            equationProblem(equation.number, VOX_TEXT("CoreTexts", "silence chunk %1 %2 is not one the compiler writes").arg(Hex(code)).arg(Hex(value)));
        const int length = seconds ? value * 1000 : value;
        // An open silence is the last entry, since a sound closes it. A seconds chunk begins a new
        // silence even when one is open.
        if (open && !seconds)
            equation.entries.back().lengthMs += length;
        else
            equation.entries.push_back({ImageReport::Entry::Kind::Silence, 0, length});
        // Only a seconds chunk or a full 250 ms chunk can be continued. After a shorter one, the
        // next chunk is a separate silence.
        open = seconds || value == 250;
    }

    // Reports once per slot, at the first stray byte. With `from` at 256 there is nothing left to
    // look at.
    void checkFill(int number, std::uint32_t from)
    {
        const std::uint32_t start = ImageLayout::EquationSlotOffset(number);
        for (std::uint32_t offset = from; offset < image::kSlotSize; ++offset) {
            if (at(start + offset) != image::kSlotEnd) {
                equationProblem(number, VOX_TEXT("CoreTexts", "bytes after the end of its entries are not 0xFF"));
                return;
            }
        }
    }

    void checkEquationCount()
    {
        // Stays in place when no slot is empty. The highest count the loop can give is 219 + 1 =
        // 0xDC, so the two meanings do not collide.
        std::uint8_t expected = image::kAllEquationsUsed;
        for (int number = 0; number < image::kEquationSlots; ++number) {
            if (at(ImageLayout::EquationSlotOffset(number)) == image::kSlotEnd) {
                // With equations 0 to 2 in use, slot 3 is the first empty one and the byte should
                // be 4. Used equations after a gap do not count.
                expected = static_cast<std::uint8_t>(number + 1);
                break;
            }
        }
        if (m_report.equationCountByte != expected)
            problem(Place::Flash, VOX_TEXT("CoreTexts", "byte 28 holds %1, but the first empty equation gives %2").arg(m_report.equationCountByte).arg(expected));
    }

    void decodeDirectory()
    {
        for (int slot = 0; slot < kLibraryCapacity; ++slot) {
            const std::uint32_t entry = image::kDirectoryOffset + image::kDirectoryEntrySize * static_cast<std::uint32_t>(slot);
            ImageReport::Slot info;
            info.slot = slot;
            info.rateBytes[0] = at(entry);
            info.rateBytes[1] = at(entry + 1);
            info.sampleRate = ImageLayout::RateOfCode(at(entry), at(entry + 1));
            info.address = ImageLayout::DecodeAddress(at(entry + 2), at(entry + 3), at(entry + 4));
            // Checked before it is added: checkSlotEntry() takes the last slot in the report for
            // the previous one.
            checkSlotEntry(info, entry);
            m_report.slots.push_back(info);
        }
    }

    void checkSlotEntry(const ImageReport::Slot &info, std::uint32_t entry)
    {
        const int slot = info.slot;
        if (!std::equal(image::kDirectoryTail.begin(), image::kDirectoryTail.end(), m_bytes.begin() + entry + 5))
            slotProblem(slot, VOX_TEXT("CoreTexts", "directory bytes 5 to 7 are not 88 01 FF"));
        if (!info.sampleRate)
            slotProblem(slot, VOX_TEXT("CoreTexts", "rate code %1 %2 is unknown").arg(Hex(info.rateBytes[0])).arg(Hex(info.rateBytes[1])));
        // The remaining checks all compare the address, so they are skipped without one.
        if (!info.address) {
            slotProblem(slot, VOX_TEXT("CoreTexts", "the address bytes do not hold an address"));
            return;
        }
        if (*info.address < image::kSoundDataOffset)
            slotProblem(slot, VOX_TEXT("CoreTexts", "address %1 lies before the sound data at 0x17FF0").arg(Hex(*info.address)));
        if (*info.address >= m_bytes.size())
            slotProblem(slot, VOX_TEXT("CoreTexts", "address %1 lies past the end of the file").arg(Hex(*info.address)));
        if (slot == 0 && *info.address != image::kSoundDataOffset)
            slotProblem(slot, VOX_TEXT("CoreTexts", "starts at %1, not at 0x17FF0").arg(Hex(*info.address)));
        if (slot > 0) {
            const auto &previous = m_report.slots.back().address;
            // Equal addresses pass here; checkOverlap() reports them once the sizes are known.
            if (previous && *info.address < *previous)
                slotProblem(slot, VOX_TEXT("CoreTexts", "starts before sound slot %1 (the sound data spills)").arg(slot - 1));
        }
    }

    // The filler slots are the trailing run of 8000 Hz slots 68 bytes apart. A run of slot 509 alone
    // may as well be the last sound of a full library: it counts as a filler only when nothing but
    // padding follows its 68 bytes.
    void findFillers()
    {
        // Walks back from the last slot while the shape fits. `first` left at the capacity means
        // there are no fillers.
        int first = kLibraryCapacity;
        while (first > 0 && isFillerShaped(first - 1))
            --first;
        if (first == kLibraryCapacity - 1 && !onlyPaddingAfterLastFiller())
            first = kLibraryCapacity;
        // The slots before the fillers are the library's own: when the run starts at slot 100, the
        // library has 100 sounds.
        m_report.librarySounds = first;
        if (first == kLibraryCapacity)
            return;
        for (int slot = first; slot < kLibraryCapacity; ++slot)
            m_report.slots[static_cast<std::size_t>(slot)].filler = true;
        checkFillerCopies(first);
    }

    // A slot fits when it has the filler rate and the next slot starts 68 bytes on. The last slot
    // has no successor, so its rate and an address are enough.
    bool isFillerShaped(int slot) const
    {
        const ImageReport::Slot &info = m_report.slots[static_cast<std::size_t>(slot)];
        if (!info.address || info.rateBytes[0] != kFillerRate[0] || info.rateBytes[1] != kFillerRate[1])
            return false;
        if (slot == kLibraryCapacity - 1)
            return true;
        const auto &next = m_report.slots[static_cast<std::size_t>(slot + 1)].address;
        return next && *next == *info.address + kFillerStep;
    }

    bool onlyPaddingAfterLastFiller() const
    {
        // The address is present, because this is called only after the last slot has passed
        // isFillerShaped().
        const std::uint64_t end = *m_report.slots.back().address + kFillerStep;
        // The length must be tested first: an iterator beyond the end would be invalid.
        return end <= m_bytes.size() &&
               std::all_of(m_bytes.begin() + static_cast<std::ptrdiff_t>(end), m_bytes.end(),
                           [](std::uint8_t b) { return b == 0xFF; });
    }

    // Every filler holds one copy of the same encoded silence.
    void checkFillerCopies(int first)
    {
        // isFillerShaped() has established that the slots of this run have addresses.
        const std::uint64_t base = *m_report.slots[static_cast<std::size_t>(first)].address;
        for (int slot = first; slot < kLibraryCapacity; ++slot) {
            const std::uint64_t address = *m_report.slots[static_cast<std::size_t>(slot)].address;
            // The first round tests the base copy itself, so the comparison below reads inside the
            // file on both sides.
            if (address + kFillerStep > m_bytes.size()) {
                slotProblem(slot, VOX_TEXT("CoreTexts", "the filler runs past the end of the file"));
                return;
            }
            if (!std::equal(m_bytes.begin() + static_cast<std::ptrdiff_t>(base),
                            m_bytes.begin() + static_cast<std::ptrdiff_t>(base + kFillerStep),
                            m_bytes.begin() + static_cast<std::ptrdiff_t>(address))) {
                slotProblem(slot, VOX_TEXT("CoreTexts", "the filler slots do not hold copies of one 68-byte encoded silence"));
                return;
            }
        }
    }

    void measureSlots()
    {
        auto &slots = m_report.slots;
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            // Fillers get their fixed size, which also gives the last slot one although no slot
            // follows it.
            if (slots[slot].filler) {
                slots[slot].size = kFillerStep;
                continue;
            }
            // Without a following address that is not lower, the end is unknown and the size stays
            // empty.
            if (slot + 1 == slots.size() || !slots[slot].address || !slots[slot + 1].address ||
                *slots[slot + 1].address < *slots[slot].address)
                continue;
            slots[slot].size = *slots[slot + 1].address - *slots[slot].address;
            // The overlap check cuts a view at the slot's address, so it runs only when the data
            // lies inside the file.
            if (*slots[slot].address + *slots[slot].size > m_bytes.size())
                slotProblem(static_cast<int>(slot), VOX_TEXT("CoreTexts", "its data runs past the end of the file"));
            else
                checkOverlap(static_cast<int>(slot));
        }
    }

    // A slot ends where the next begins; a sound whose own header is longer runs into the next
    // slot, and the module would play it cut short.
    void checkOverlap(int slot)
    {
        const ImageReport::Slot &info = m_report.slots[static_cast<std::size_t>(slot)];
        const int next = slot + 1;
        // Address plus size is where the next slot begins, as measureSlots() took the size from
        // that difference.
        const std::string nextAddress = Hex(*info.address + *info.size);
        if (*info.size == 0) {
            //: %1 is a sound slot number, %2 its address
            slotProblem(slot, VOX_TEXT("CoreTexts", "starts at the same address as sound slot %1 at %2: the slots overlap")
                                  .arg(next)
                                  .arg(nextAddress));
            return;
        }
        codec::RbfHeader header;
        std::string ignored;
        // The view reaches to the end of the file rather than of the slot, so a header can be read
        // even when the slot is shorter than the header.
        if (!codec::RbfHeader::parse(m_bytes.subspan(*info.address), header, ignored))
            return; // no sound header: the player says what is wrong with it
        const std::uint64_t length = codec::RbfHeader::kSize + header.payloadBytes();
        // A header and payload of 200 bytes in a slot of 136 are reported. A shorter sound passes,
        // as bytes left over in the slot cut nothing off.
        if (length > *info.size)
            //: %1 is a number of bytes, %2 a sound slot number, %3 its address
            slotProblem(slot, VOX_TEXT("CoreTexts", "its sound (%1 bytes) runs into sound slot %2 at %3: the slots overlap")
                                  .arg(length)
                                  .arg(next)
                                  .arg(nextAddress));
    }

    // The two areas have different blank values: the code block counts as blank when it is all
    // 0xFF, the external window when it is all zero.
    void decodeCodeAndWindow()
    {
        const auto code = m_bytes.subspan(image::kCodeBlockOffset, image::kCodeBlockSize);
        m_report.codeBlockBlank = std::all_of(code.begin(), code.end(), [](std::uint8_t b) { return b == 0xFF; });
        const auto window = m_bytes.subspan(image::kExternalWindowOffset, image::kExternalWindowSize);
        m_report.externalWindowWritten = std::any_of(window.begin(), window.end(), [](std::uint8_t b) { return b != 0; });
        // The window and the mode must agree. A mismatch in either direction is filed under Flash
        // and does not stop playback.
        if (m_report.externalMode && !m_report.externalWindowWritten)
            problem(Place::Flash, VOX_TEXT("CoreTexts", "external mode, but the external code window at 0x8000 is empty"));
        if (!m_report.externalMode && m_report.externalWindowWritten)
            problem(Place::Flash, VOX_TEXT("CoreTexts", "the external code window at 0x8000 holds data, but external mode is off"));
    }

    void checkLength()
    {
        const std::uint64_t length = m_bytes.size();
        m_report.smallestFlash = SmallestFlashFor(length);
        // Lengths from 0x800000 up are exempt because images are not padded there. A length such
        // as 0x50000 is flagged, and since it is filed under Length the player refuses the whole
        // image.
        if (length < image::kLargestSizeClass && !ImageLayout::IsSizeClass(length))
            problem(Place::Length,
                    VOX_TEXT("CoreTexts", "the file length %1 is not a flash size class: the image is cut short or was not padded").arg(Hex(length)));
        // Skipped when the size code is unknown, which decodeHeader() has already reported.
        if (m_report.flashSize && FactsOf(*m_report.flashSize).capacityBytes < length)
            //: %1 is a number of bytes, %2 a flash size such as 16M
            problem(Place::Flash, VOX_TEXT("CoreTexts", "the image (%1 bytes) does not fit the %2 flash named at byte 30").arg(length).arg(FactsOf(*m_report.flashSize).name));
    }

    // A view only: the caller's bytes must stay alive and unchanged while decode() runs.
    std::span<const std::uint8_t> m_bytes;
    ImageReport &m_report;
};

} // namespace

// True means the image was decoded, not that it is free of problems; those are in the report.
bool ImageReader::Parse(std::span<const std::uint8_t> bytes, ImageReport &report, Text &error)
{
    // Emptied first, so a refused image does not leave the report of an earlier one.
    report = ImageReport{};
    // This is the precondition of the decoder's unchecked reads.
    if (bytes.size() < image::kSoundDataOffset) {
        error = VOX_TEXT("CoreTexts", "Not a flash image: %1 bytes are fewer than the 0x17FF0 bytes of its header, "
                                      "equation slots and sound directory.")
                    .arg(bytes.size());
        return false;
    }
    Decoder(bytes, report).decode();
    return true;
}

// For callers that need only the report; the bytes are dropped on return.
bool ImageReader::Read(const std::filesystem::path &path, ImageReport &report, Text &error)
{
    std::vector<std::uint8_t> bytes;
    return Read(path, bytes, report, error);
}

// The bytes stay with the caller, who needs them to reach the sound data the report's addresses
// point to. They are filled even when parsing then fails.
bool ImageReader::Read(const std::filesystem::path &path, std::vector<std::uint8_t> &bytes, ImageReport &report,
                       Text &error)
{
    if (!ReadWholeFile(path, bytes, error, kImageSizeLimit))
        return false;
    return Parse(bytes, report, error);
}

} // namespace vox
