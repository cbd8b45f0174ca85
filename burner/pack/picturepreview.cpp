/*
 * Runs one image file through the picture converter into a scratch file and expands the RGB565
 * pixels it finds there to 24-bit RGB. Make goes step by step: scratch folder, conversion, reading
 * back, size check, then the expansion. A step that fails puts its reason in m_error and returns
 * false before the caller's buffer is touched, so rgb changes only on success.
 */
#include "burner/pack/picturepreview.h"

#include "burner/pack/converterlibraries.h"
#include "burner/pack/packconverter.h"
#include "burner/pack/packedimage.h"
#include "common/fileread.h"
#include "common/pathtext.h"
#include "common/temporaryfolder.h"

namespace qb {
namespace {

// A 5- or 6-bit level spread over 0 to 255 (the top bits repeat into the low ones).
std::uint8_t Widen(unsigned level, int bits)
{
    // The right shift fills the low bits, so full level reaches 255: 31 of 5 bits gives 248 | 7,
    // and 63 of 6 bits gives 252 | 3. A left shift alone would stop at 248 or 252.
    return std::uint8_t(level << (8 - bits) | level >> (2 * bits - 8));
}

} // namespace

PicturePreview::PicturePreview(ConverterLibraries &converters, std::filesystem::path temporaryFolder)
    : m_converters(converters), m_temporaryFolder(std::move(temporaryFolder))
{
}

bool PicturePreview::Make(const std::string &source, Rgb background, std::vector<std::uint8_t> &rgb)
{
    m_error = vox::Text();
    vox::TemporaryFolder folder;
    if (!folder.create(m_temporaryFolder, "quickburner-preview-", m_error))
        return false;
    const std::string output = vox::Utf8FromPath(folder.path() / "preview.rbf");
    PackConverter converter(m_converters.audioConverter(), m_converters.imageConverter(), {});
    if (!converter.ConvertImageFile(source, output, packedimage::PictureWidth, packedimage::PictureHeight,
                                    background)) {
        m_error = vox::Text::verbatim(converter.errorString()); // the converter's own words
        return false;
    }
    std::vector<std::uint8_t> pixels;
    if (!vox::ReadWholeFile(vox::PathFromUtf8(output), pixels, m_error))
        return false;
    // The pane wraps the result in an image of fixed size without checking its length, so a short
    // picture must not get past here.
    if (pixels.size() != packedimage::PictureBytes) {
        m_error = VOX_TEXT("QuickBurner", "The picture converter wrote %1 bytes for a picture of %2.")
                      .arg(pixels.size())
                      .arg(packedimage::PictureBytes);
        return false;
    }
    rgb.clear();
    rgb.reserve(pixels.size() / 2 * 3);
    for (std::size_t at = 0; at + 1 < pixels.size(); at += 2) {
        // Bytes 00 F8 make 0xF800: red 31, green 0, blue 0, which becomes 255, 0, 0.
        const unsigned pixel = unsigned(pixels[at]) | unsigned(pixels[at + 1]) << 8; // RGB565, little-endian
        rgb.push_back(Widen(pixel >> 11, 5));
        rgb.push_back(Widen(pixel >> 5 & 0x3F, 6));
        rgb.push_back(Widen(pixel & 0x1F, 5));
    }
    return true;
}

} // namespace qb
