/*
 * Calls the codec library through functions looked up by their exported names. Each codec call
 * finds its function anew, answers Missing when there is none, and otherwise turns the library's
 * number into Done or Failed. load() has to succeed before the codec calls can do their work, and
 * lastError() is asked after a failed call, on the same thread. Since no function pointer is kept
 * between calls, unload() leaves none behind in this class.
 */
#include "common/tonecodeclibrary.h"

#include "common/pathtext.h"
#include "common/plugins/tonecodec.h"
#include "common/regularfile.h"

namespace vox {

namespace {

// Any answer other than 0 counts as success, a negative one too.
ToneCodecLibrary::Outcome OutcomeOf(int answer)
{
    return answer != 0 ? ToneCodecLibrary::Outcome::Done : ToneCodecLibrary::Outcome::Failed;
}

} // namespace

ToneCodecLibrary::ToneCodecLibrary(std::filesystem::path folder) : m_folder(std::move(folder))
{
}

std::string ToneCodecLibrary::FileName()
{
    return SharedLibrary::platformFileName("ToneCodec");
}

std::filesystem::path ToneCodecLibrary::PathIn(const std::filesystem::path &folder)
{
    return folder / PathFromUtf8(FileName());
}

bool ToneCodecLibrary::load()
{
    // A library that is already loaded is kept, so load() may be called again before each use.
    return m_library.isLoaded() || m_library.load(path());
}

ToneCodecLibrary::Outcome ToneCodecLibrary::convertWavToMdm(const std::string &input, const std::string &output) const
{
    const auto convert = m_library.function<ConvertWAVToMDMFunction>(TONECODEC_CONVERT_WAV_TO_MDM);
    if (!convert)
        return Outcome::Missing;
    // The third argument is not used; the compiler has always passed the output path again.
    return OutcomeOf(convert(input.c_str(), output.c_str(), output.c_str()));
}

ToneCodecLibrary::Outcome ToneCodecLibrary::encodeWavToMdm(const std::string &input,
                                                            std::vector<std::uint8_t> &encoded) const
{
    const auto encode = m_library.function<EncodeWAVToMDMFunction>(TONECODEC_ENCODE_WAV_TO_MDM);
    if (!encode)
        return Outcome::Missing;
    // The lambda captures nothing, so that it can serve as a plain C callback; the vector travels
    // through the context pointer instead. assign() copies the bytes and replaces what `encoded`
    // held, so nothing here points into the library's buffer afterwards.
    const EncodedSoundSink keep = [](void *context, const std::uint8_t *bytes, std::size_t size) {
        static_cast<std::vector<std::uint8_t> *>(context)->assign(bytes, bytes + size);
    };
    return OutcomeOf(encode(input.c_str(), keep, &encoded));
}

const char *ToneCodecLibrary::ResampleConverterName(Source source, Format format)
{
    if (source == Source::Mp3)
        return format == Format::Apm ? TONECODEC_CONVERT_MP3_TO_APM_WITH_RESAMPLE
                                     : TONECODEC_CONVERT_MP3_TO_MDM_WITH_RESAMPLE;
    return format == Format::Apm ? TONECODEC_CONVERT_WAV_TO_APM_WITH_RESAMPLE
                                 : TONECODEC_CONVERT_WAV_TO_MDM_WITH_RESAMPLE;
}

ToneCodecLibrary::Outcome ToneCodecLibrary::convertWithResample(Source source, Format format, const std::string &input,
                                                                const std::string &intermediate,
                                                                const std::string &output, int sampleRate) const
{
    const auto convert = m_library.function<ConvertWithResampleFunction>(ResampleConverterName(source, format));
    if (!convert)
        return Outcome::Missing;
    // The outcome is kept first, because the clean-up below runs after success as well as after
    // failure. When the function is missing, the method has returned already and no file is
    // touched.
    const Outcome outcome = OutcomeOf(convert(input.c_str(), intermediate.c_str(), output.c_str(), sampleRate));
    RemoveFailedOutput(PathFromUtf8(intermediate));
    // The side file's ending is added to the whole output name, not put in place of its extension:
    // "a.mdm" has "a.mdm.h" beside it.
    RemoveFailedOutput(PathFromUtf8(output + (format == Format::Mdm ? ".h" : ".apm")));
    return outcome;
}

ToneCodecLibrary::Outcome ToneCodecLibrary::decodeToWav(const std::string &encoded, const std::string &wav) const
{
    const auto decode = m_library.function<DecodeToWAVFunction>(TONECODEC_DECODE_TO_WAV);
    if (!decode)
        return Outcome::Missing;
    return OutcomeOf(decode(encoded.c_str(), wav.c_str()));
}

ToneCodecLibrary::Outcome ToneCodecLibrary::decodeSound(std::span<const std::uint8_t> bytes, std::int16_t *samples,
                                                        std::size_t capacity, std::uint32_t &sampleRate,
                                                        std::uint32_t &sampleCount) const
{
    const auto decode = m_library.function<DecodeSoundFunction>(TONECODEC_DECODE_SOUND);
    if (!decode)
        return Outcome::Missing;
    return OutcomeOf(decode(bytes.data(), bytes.size(), samples, capacity, &sampleRate, &sampleCount));
}

std::string ToneCodecLibrary::lastError() const
{
    const auto lastError = m_library.function<LastErrorFunction>(TONECODEC_LAST_ERROR);
    // A std::string must not be made from a null pointer, so a missing function and a null answer
    // both become "".
    const char *text = lastError ? lastError() : nullptr;
    return text ? text : "";
}

} // namespace vox
