/*
 * Reads a packed image back into a report of its clips, their places in the file and the start of
 * the pictures. LooksPacked decides whether the bytes qualify and also proves that the whole table
 * is in range, so it has to come before any entry is read. The steps after it run in order, each
 * using what the one before put in the report: entries, clip places, audio end, pictures. Parse
 * answers false only when LooksPacked does; later trouble is added to the report's problems, and
 * what could not be worked out stays unset.
 */
#include "burner/pack/packedimagereader.h"

#include "burner/pack/packedimage.h"
#include "common/rbfheader.h"

#include "common/flashsize.h"

#include <algorithm>
#include <cstdio>

namespace qb {

using namespace packedimage;

namespace {

// Low byte first; the caller makes sure that at + 1 is inside the span.
std::uint32_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return bytes[at] | std::uint32_t(bytes[at + 1]) << 8;
}

// Given the clip count, this is also where the table ends: 3 clips give 2 + 8 * 3 = 26.
std::size_t EntryOffset(std::size_t clip)
{
    return CountBytes + AudioEntryBytes * clip;
}

// The flash address a chip address stands for, when it stands for one.
std::optional<std::uint32_t> FlashAddress(std::uint32_t chipAddress)
{
    const std::optional<std::uint32_t> linear = LinearAddress(chipAddress);
    if (!linear || *linear < ChipWindowBase)
        return std::nullopt;
    return *linear - ChipWindowBase;
}

PackedImageReport::Clip ReadEntry(std::span<const std::uint8_t> entry)
{
    PackedImageReport::Clip clip;
    clip.rateCode = entry[0] >> 6;
    clip.formatCode = (entry[0] >> 3) & 0x07;
    clip.clockDivider = entry[1];
    clip.chipAddress = entry[2] | std::uint32_t(entry[3]) << 8 | std::uint32_t(entry[4]) << 16;
    // Tested first because 0xFFFFFF would otherwise decode like a real address, to flash address
    // 0x3FFFFF.
    if (clip.chipAddress != NoChipAddress)
        clip.flashAddress = FlashAddress(clip.chipAddress);
    return clip;
}

// The length a clip's own header gives it, when it starts with one.
std::optional<std::uint64_t> HeaderLength(std::span<const std::uint8_t> bytes, std::uint64_t offset)
{
    if (offset >= bytes.size())
        return std::nullopt;
    vox::codec::RbfHeader header;
    std::string ignored;
    if (!vox::codec::RbfHeader::parse(bytes.subspan(std::size_t(offset)), header, ignored))
        return std::nullopt;
    return vox::codec::RbfHeader::kSize + header.payloadBytes();
}

// Each clip's place in the file, from the addresses in the table; the audio start follows from
// the first. False when the addresses do not make sense.
bool PlaceClips(std::size_t fileLength, PackedImageReport &report)
{
    // An offset in the file, the lowest at which the next clip may start: first the end of the
    // table, then the start of the clip before. The clip list must not be empty, which
    // FindAudioEnd makes sure of.
    std::uint64_t earliest = EntryOffset(report.clips.size());
    const std::optional<std::uint32_t> first = report.clips.front().flashAddress;
    if (!first || *first < earliest) {
        report.problems.push_back("the first clip's address does not follow the audio table");
        return false;
    }
    // The first clip is taken to lie directly behind the table. With 2 clips the table ends at 18
    // (0x12), so a first address of 0x1012 puts the audio start at 0x1000.
    report.audioStart = std::uint32_t(*first - earliest);
    for (std::size_t index = 0; index < report.clips.size(); ++index) {
        PackedImageReport::Clip &clip = report.clips[index];
        const std::string name = "clip " + std::to_string(index + 1);
        // Two clips may share a start; the earlier one then gets size 0.
        if (!clip.flashAddress || *clip.flashAddress < *report.audioStart + earliest) {
            report.problems.push_back(name + " does not start after the clip before it");
            return false;
        }
        clip.offset = *clip.flashAddress - *report.audioStart;
        if (*clip.offset > fileLength) {
            report.problems.push_back(name + " starts beyond the end of the file");
            return false;
        }
        // A clip's size is known only once the next one is placed, so the last clip's is still
        // open when the loop ends.
        if (index > 0)
            report.clips[index - 1].size = *clip.offset - earliest;
        earliest = *clip.offset;
    }
    return true;
}

// Where the audio data ends: after the table when there are no clips, else after the last
// clip, whose length only its own header can tell.
void FindAudioEnd(std::span<const std::uint8_t> bytes, PackedImageReport &report)
{
    if (report.clips.empty()) {
        report.audioEnd = CountBytes;
        return;
    }
    // Returning here leaves audioEnd unset, which makes Parse skip the search for pictures.
    if (!PlaceClips(bytes.size(), report))
        return;
    PackedImageReport::Clip &last = report.clips.back();
    last.size = HeaderLength(bytes, *last.offset);
    if (!last.size || *last.offset + *last.size > bytes.size()) {
        last.size.reset();
        report.problems.push_back("the last clip has no readable speech header: where it ends is unknown");
        return;
    }
    report.audioEnd = *last.offset + *last.size;
}

// The picture count sits after the fill, exactly its pictures before the end of the file.
void FindPictures(std::span<const std::uint8_t> bytes, PackedImageReport &report)
{
    const std::uint64_t audioEnd = *report.audioEnd;
    const std::uint64_t length = bytes.size();
    if (audioEnd >= length)
        return;
    const auto fillEnd = std::uint64_t(std::find_if(bytes.begin() + std::ptrdiff_t(audioEnd), bytes.end(),
                                                    [](std::uint8_t byte) { return byte != 0xFF; })
                                       - bytes.begin());
    // Candidates are counted back from the end of the file: for 2 pictures the count would sit 2 +
    // 2 * 32768 = 65538 bytes before the end and must itself read 2. The loop's limit keeps that
    // position at or after audioEnd.
    for (std::uint64_t pictures = 1; pictures <= MaxFiles && audioEnd + CountBytes + pictures * PictureBytes <= length;
         ++pictures) {
        const std::uint64_t at = length - CountBytes - pictures * PictureBytes;
        // Less-or-equal is needed because a count can begin with 0xFF itself: 255 is stored as FF
        // 00, so the fill seems to run one byte into it.
        if (at <= fillEnd && ReadU16(bytes, std::size_t(at)) == pictures) {
            report.pictureCount = std::uint16_t(pictures);
            report.pictureCountOffset = at;
            return;
        }
    }
    report.problems.push_back(std::to_string(length - audioEnd)
                              + " bytes after the audio data are neither fill nor a picture area");
}

// Written from the audio start, the image must end inside the largest flash the module takes.
void CheckFitsAFlash(PackedImageReport &report)
{
    // Relies on the largest size standing last in kFlashSizes.
    const vox::FlashSizeFacts &largest = vox::kFlashSizes.back();
    const std::uint64_t start = report.audioStart.value_or(0);
    if (start + report.fileLength <= largest.capacityBytes)
        return;
    char address[16];
    std::snprintf(address, sizeof address, "0x%06llX", static_cast<unsigned long long>(start));
    report.problems.push_back("the packed image (" + std::to_string(report.fileLength) + " bytes from flash address " +
                              address + ") does not fit in any flash: the largest, " + largest.name + ", holds " +
                              std::to_string(largest.capacityBytes) + " bytes");
}

} // namespace

bool PackedImageReader::LooksPacked(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < CountBytes)
        return false;
    const std::size_t count = ReadU16(bytes, 0);
    if (count == 0)
        return true; // a flash image starts with 0xFF
    if (bytes.size() < EntryOffset(count))
        return false;
    // An image that starts with 0xFF bytes reads as 65535 clips; it fails the size test above when
    // shorter than 524282 bytes, and otherwise here, where the first entry lacks its 0x88.
    for (std::size_t clip = 0; clip < count; ++clip) {
        const std::size_t at = EntryOffset(clip);
        if (bytes[at + 5] != 0x88 || bytes[at + 6] != 0x01 || bytes[at + 7] != 0xFF)
            return false;
    }
    return true;
}

bool PackedImageReader::Parse(std::span<const std::uint8_t> bytes, PackedImageReport &report, std::string &error)
{
    if (!LooksPacked(bytes)) {
        error = "not a packed image: it does not start with an audio count and table";
        return false;
    }
    report = {};
    report.fileLength = bytes.size();
    const std::size_t count = ReadU16(bytes, 0);
    for (std::size_t clip = 0; clip < count; ++clip)
        report.clips.push_back(ReadEntry(bytes.subspan(EntryOffset(clip), AudioEntryBytes)));
    FindAudioEnd(bytes, report);
    if (report.audioEnd)
        FindPictures(bytes, report);
    CheckFitsAFlash(report);
    return true;
}

} // namespace qb
