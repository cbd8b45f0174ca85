#include "editor/audio/tonecodecdecoder.h"

#include "common/plugins/tonecodec.h"
#include "common/programfolder.h"

namespace vox {

ToneCodecDecoder::ToneCodecDecoder(std::filesystem::path programFolder) : m_codec(std::move(programFolder))
{
}

ToneCodecDecoder::ToneCodecDecoder() : ToneCodecDecoder(ProgramFolder())
{
}

bool ToneCodecDecoder::ready(std::string &error) const
{
    std::call_once(m_loadOnce, [this] { m_codec.load(); });
    if (!m_codec.isLoaded()) {
        error = "Cannot load " + m_codec.path().string() + ": " + m_codec.errorString();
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
    using Outcome = ToneCodecLibrary::Outcome;
    Outcome outcome = m_codec.decodeSound(bytes, nullptr, 0, info.sampleRate, info.sampleCount);
    if (outcome == Outcome::Done && samples) {
        samples->resize(info.sampleCount);
        outcome = m_codec.decodeSound(bytes, samples->data(), samples->size(), info.sampleRate, info.sampleCount);
        if (outcome != Outcome::Done)
            samples->clear();
    }
    if (outcome == Outcome::Missing)
        error = "The codec library " + ToneCodecLibrary::FileName() + " has no " TONECODEC_DECODE_SOUND;
    else if (outcome == Outcome::Failed)
        error = m_codec.lastError();
    return outcome == Outcome::Done;
}

} // namespace vox
