/*
 * Presents a parsed PackedImageReport as text for people or as JSON for programs. Both forms read
 * the same report and change nothing in it. Optional values that are empty are put into words or
 * left out of the text, and written as null in the JSON.
 */
#include "cli/packprinter.h"

#include "burner/pack/packedimage.h"

#include <cstdio>

namespace vox::cli {

namespace {

// At least six digits, more when the value needs them: 4096 gives 0x001000 and 16777216 gives
// 0x1000000.
std::string Hex(std::uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%06llX", static_cast<unsigned long long>(value));
    return text;
}

const char *FormatName(int code)
{
    return code == qb::packedimage::MdmFormatCode ? "MDM" : code == qb::packedimage::ApmFormatCode ? "APM" : "unknown";
}

// Clips are counted from 1 in the text, so index 0 is "clip 1"; the JSON array carries no number
// and relies on its order.
std::string ClipText(std::size_t index, const qb::PackedImageReport::Clip &clip)
{
    std::string text = "  clip " + std::to_string(index + 1) + ": ";
    text += clip.flashAddress ? "at " + Hex(*clip.flashAddress) : std::string("at no flash address");
    text += " (chip " + Hex(clip.chipAddress) + "), " + FormatName(clip.formatCode) + ", rate code "
        + std::to_string(clip.rateCode) + ", clock divider " + std::to_string(clip.clockDivider) + ", ";
    return text + (clip.size ? std::to_string(*clip.size) + " bytes" : "size unknown");
}

template<typename T>
nlohmann::json OrNull(const std::optional<T> &value)
{
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

} // namespace

void PrintPackedImage(const qb::PackedImageReport &report, std::ostream &out)
{
    out << "Packed image: " << report.fileLength << " bytes, written to flash from "
        << (report.audioStart ? Hex(*report.audioStart) : std::string("an unknown address")) << "\n";
    out << "Audio clips: " << report.clips.size() << "\n";
    for (std::size_t index = 0; index < report.clips.size(); ++index)
        out << ClipText(index, report.clips[index]) << "\n";
    out << "Pictures: " << report.pictureCount;
    if (report.pictureCountOffset) {
        out << " (" << qb::packedimage::PictureBytes << " bytes each), count at file offset " << *report.pictureCountOffset;
        // The flash address of the picture count is the start of the packed image plus the offset
        // in the file: 0x1000 + 0x200 gives 0x001200. Without a known start it is left out.
        if (report.audioStart)
            out << ", image start address " << Hex(*report.audioStart + *report.pictureCountOffset);
    }
    out << "\nProblems: " << (report.problems.empty() ? "none" : std::to_string(report.problems.size())) << "\n";
    for (const std::string &problem : report.problems)
        out << "  " << problem << "\n";
}

// Addresses are plain numbers here, not the hexadecimal text of the printed form.
nlohmann::json PackedImageJson(const qb::PackedImageReport &report)
{
    nlohmann::json clips = nlohmann::json::array();
    for (const qb::PackedImageReport::Clip &clip : report.clips) {
        clips.push_back({{"flashAddress", OrNull(clip.flashAddress)}, {"chipAddress", clip.chipAddress},
                         {"format", FormatName(clip.formatCode)}, {"rateCode", clip.rateCode},
                         {"clockDivider", clip.clockDivider}, {"offset", OrNull(clip.offset)},
                         {"size", OrNull(clip.size)}});
    }
    // The kind member tells this report from the one inspect prints for a flash image, which has
    // no such member.
    return {{"kind", "packed"},
            {"length", report.fileLength},
            {"audioStart", OrNull(report.audioStart)},
            {"clips", clips},
            {"pictureCount", report.pictureCount},
            {"pictureCountOffset", OrNull(report.pictureCountOffset)},
            {"problems", report.problems}};
}

} // namespace vox::cli
