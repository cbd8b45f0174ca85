/*
 * Converts one sound or picture file at a time by calling into two libraries that the caller
 * supplies. Each conversion checks what it can first, then makes the library call, and on trouble
 * passes a sentence to fail, which stores it for errorString and answers false. A success leaves
 * the earlier text in place, so errorString means something only after a false answer. Both
 * libraries are held by reference and must outlive the converter.
 */
#include "burner/pack/packconverter.h"

#include "common/plugins/picturekit.h"
#include "common/sharedlibrary.h"
#include "common/tonecodeclibrary.h"

#include <algorithm>
#include <cctype>

namespace qb {

namespace {

std::string Upper(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for negative values other
    // than EOF, and a plain char above 0x7F can be negative.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The text after the path's last dot (the whole path when it has none), in capitals.
std::string UpperExtension(const std::string &path)
{
    const std::size_t dot = path.rfind('.');
    return Upper(dot == std::string::npos ? path : path.substr(dot + 1));
}

std::string PictureKitLastError(const vox::SharedLibrary &library)
{
    const auto lastError = library.function<PictureKitLastErrorFunction>(PICTUREKIT_LAST_ERROR);
    // A library without this function and a null answer both become an empty string, since a
    // std::string must not be built from null.
    const char *reason = lastError ? lastError() : nullptr;
    return reason ? reason : "";
}

std::string ReasonOrNone(const std::string &reason)
{
    return reason.empty() ? "the converter gave no reason" : reason;
}

} // namespace

PackConverter::PackConverter(const vox::ToneCodecLibrary &audioConverter, const vox::SharedLibrary &imageConverter,
                             std::string speechFormat)
    : m_audioConverter(audioConverter), m_imageConverter(imageConverter), m_speechFormat(std::move(speechFormat))
{
}

bool PackConverter::fail(std::string error)
{
    m_error = std::move(error);
    return false;
}

std::string PackConverter::IntermediateExtension(const std::string &speechFormat)
{
    // Anything but MDM gets ".apm" here, even an unknown format; ConvertAudioFile is what turns
    // those down.
    return Upper(speechFormat) == "MDM" ? ".mdm" : ".apm";
}

bool PackConverter::ConvertAudioFile(const std::string &source, const std::string &intermediate,
                                     const std::string &output, std::int32_t sampleRate)
{
    if (!m_audioConverter.isLoaded())
        return fail("The speech converter library is not loaded.");
    const std::string format = Upper(m_speechFormat);
    const std::string extension = UpperExtension(source);
    if (format != "MDM" && format != "APM")
        return fail("The speech format \"" + m_speechFormat + "\" is not known: it is APM or MDM.");
    if (extension != "MP3" && extension != "WAV")
        return fail(source + " is neither an MP3 nor a WAV file.");

    using Codec = vox::ToneCodecLibrary;
    // The checks above leave two values for each string, so what is not MP3 is WAV and what is not
    // MDM is APM. A further format has to be added to the checks and here.
    const Codec::Source kind = extension == "MP3" ? Codec::Source::Mp3 : Codec::Source::Wav;
    const Codec::Format speech = format == "MDM" ? Codec::Format::Mdm : Codec::Format::Apm;
    const Codec::Outcome outcome =
        m_audioConverter.convertWithResample(kind, speech, source, intermediate, output, sampleRate);
    if (outcome == Codec::Outcome::Missing)
        return fail(std::string("The speech converter library has no ") + Codec::ResampleConverterName(kind, speech) +
                    ".");
    if (outcome == Codec::Outcome::Failed)
        return fail("Cannot convert " + source + ": " + ReasonOrNone(m_audioConverter.lastError()));
    return true;
}

bool PackConverter::ConvertImageFile(const std::string &source, const std::string &output, std::uint16_t width,
                                     std::uint16_t height, Rgb background)
{
    // A null pointer is handled the same way whether the library or just the function is absent;
    // isLoaded then only picks the message.
    const auto convert = m_imageConverter.function<ConvertImageResourceToRBFFunction>(PICTUREKIT_CONVERT_IMAGE);
    if (!convert)
        return fail(m_imageConverter.isLoaded() ? "The picture converter library has no ConvertImageResourceToRBF."
                                                : "The picture converter library is not loaded.");
    if (convert(source.c_str(), output.c_str(), width, height, PICTUREKIT_PIXEL_FORMAT_RGB565,
                PICTUREKIT_FIT_KEEP_PROPORTIONS, background.data())
        == 0)
        return fail("Cannot convert " + source + ": " + ReasonOrNone(PictureKitLastError(m_imageConverter)));
    return true;
}

} // namespace qb
