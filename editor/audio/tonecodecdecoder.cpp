#include "editor/audio/tonecodecdecoder.h"

#include "common/programfolder.h"
#include "editor/audio/tonecodecencoder.h"
#include "common/plugins/tonecodec.h"

namespace vox {

ToneCodecDecoder::ToneCodecDecoder(std::filesystem::path programFolder) : m_programFolder(std::move(programFolder))
{
}

ToneCodecDecoder::ToneCodecDecoder() : ToneCodecDecoder(ProgramFolder())
{
}

bool ToneCodecDecoder::ready(std::string &error) const
{
    const std::filesystem::path path = ToneCodecEncoder::LibraryPath(m_programFolder);
    std::call_once(m_loadOnce, [&] { m_library.load(path); });
    if (!m_library.isLoaded()) {
        error = "Cannot load " + path.string() + ": " + m_library.errorString();
        return false;
    }
    return true;
}

bool ToneCodecDecoder::probe(std::span<const std::uint8_t> bytes, SoundInfo &info, std::string &error) const
{
    return call(bytes, nullptr, info, error);
}

bool ToneCodecDecoder::decode(std::span<const std::uint8_t> bytes, std::vector<std::int16_t> &samples,
                              std::string &error) const
{
    SoundInfo info;
    return call(bytes, &samples, info, error);
}

// One export serves both: without room for samples it reads the header only, so the samples'
// buffer is sized from a first call.
bool ToneCodecDecoder::call(std::span<const std::uint8_t> bytes, std::vector<std::int16_t> *samples, SoundInfo &info,
                            std::string &error) const
{
    if (!ready(error))
        return false;
    const auto decodeSound = m_library.function<DecodeSoundFunction>(TONECODEC_DECODE_SOUND);
    const auto lastError = m_library.function<LastErrorFunction>(TONECODEC_LAST_ERROR);
    if (!decodeSound || !lastError) {
        error = "The codec library " + SharedLibrary::platformFileName("ToneCodec") + " has no " TONECODEC_DECODE_SOUND;
        return false;
    }
    if (decodeSound(bytes.data(), bytes.size(), nullptr, 0, &info.sampleRate, &info.sampleCount) == 0) {
        error = lastError();
        return false;
    }
    if (!samples)
        return true;
    samples->resize(info.sampleCount);
    if (decodeSound(bytes.data(), bytes.size(), samples->data(), samples->size(), &info.sampleRate,
                    &info.sampleCount) == 0) {
        error = lastError();
        samples->clear();
        return false;
    }
    return true;
}

} // namespace vox
