#pragma once

#include "burner/pack/packsettings.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qb {

class ConverterLibraries;

// The picture Write packs for one image file, for the pane's preview: the file goes through the
// picture converter exactly as Write sends it (128 × 128, proportions kept, bars and transparent
// parts in the background colour), and the chip's pixels come back as 8-bit red, green, blue. A
// file the converter cannot read shows no picture here either, with the converter's reason.
class PicturePreview
{
public:
    PicturePreview(ConverterLibraries &converters, std::filesystem::path temporaryFolder);

    // packedimage::PictureWidth × PictureHeight pixels, rows from the top, three bytes a pixel;
    // false with errorString() when the conversion fails.
    bool Make(const std::string &source, Rgb background, std::vector<std::uint8_t> &rgb);
    const vox::Text &errorString() const { return m_error; }

private:
    ConverterLibraries &m_converters;
    std::filesystem::path m_temporaryFolder;
    vox::Text m_error;
};

} // namespace qb
