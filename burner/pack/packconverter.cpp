#include "burner/pack/packconverter.h"

#include "common/sharedlibrary.h"
#include "common/plugins/picturekit.h"
#include "common/plugins/tonecodec.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace qb {

namespace {

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The text after the path's last dot (the whole path when it has none), in capitals.
std::string UpperExtension(const std::string &path)
{
    const std::size_t dot = path.rfind('.');
    return Upper(dot == std::string::npos ? path : path.substr(dot + 1));
}

} // namespace

PackConverter::PackConverter(const vox::SharedLibrary &audioConverter, const vox::SharedLibrary &imageConverter,
                             std::string speechFormat)
    : m_audioConverter(audioConverter), m_imageConverter(imageConverter), m_speechFormat(std::move(speechFormat))
{
}

bool PackConverter::fail(std::string error)
{
    m_error = std::move(error);
    return false;
}

std::string PackConverter::lastError(const vox::SharedLibrary &library, const char *function) const
{
    using LastError = const char *(*)();
    const auto reason = library.function<LastError>(function);
    return reason && *reason() ? reason() : "the converter gave no reason";
}

std::string PackConverter::IntermediateExtension(const std::string &speechFormat)
{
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

    const std::string name = "Convert" + extension + "To" + format + "WithResample";
    const auto convert = m_audioConverter.function<ConvertWithResampleFunction>(name.c_str());
    if (!convert)
        return fail("The speech converter library has no " + name + ".");
    const bool converted = convert(source.c_str(), intermediate.c_str(), output.c_str(), sampleRate) != 0;
    const std::string reason = converted ? "" : lastError(m_audioConverter, TONECODEC_LAST_ERROR);
    std::error_code ignored;
    std::filesystem::remove(intermediate, ignored);
    std::filesystem::remove(output + (format == "MDM" ? ".h" : ".apm"), ignored);
    if (!converted)
        return fail("Cannot convert " + source + ": " + reason);
    return true;
}

bool PackConverter::ConvertImageFile(const std::string &source, const std::string &output, std::uint16_t width,
                                     std::uint16_t height, Rgb background)
{
    const auto convert = m_imageConverter.function<ConvertImageResourceToRBFFunction>(PICTUREKIT_CONVERT_IMAGE);
    if (!convert)
        return fail(m_imageConverter.isLoaded() ? "The picture converter library has no ConvertImageResourceToRBF."
                                                : "The picture converter library is not loaded.");
    if (convert(source.c_str(), output.c_str(), width, height, PICTUREKIT_PIXEL_FORMAT_RGB565,
                PICTUREKIT_FIT_KEEP_PROPORTIONS, background.data())
        == 0)
        return fail("Cannot convert " + source + ": " + lastError(m_imageConverter, PICTUREKIT_LAST_ERROR));
    return true;
}

} // namespace qb
