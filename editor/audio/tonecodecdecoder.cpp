/*
 * Decodes sounds held in memory through the codec library, which is loaded on first use. probe()
 * and decode() both go through call(), which makes sure of the library before using it and turns
 * its outcome into true, or false with a text. The decoder keeps no sound between calls; the
 * library and its load flag are the only shared state.
 */
#include "editor/audio/tonecodecdecoder.h"

#include "common/pathtext.h"
#include "common/plugins/tonecodec.h"
#include "common/programfolder.h"

namespace vox {

ToneCodecDecoder::ToneCodecDecoder(std::filesystem::path programFolder) : m_codec(std::move(programFolder))
{
}

ToneCodecDecoder::ToneCodecDecoder() : ToneCodecDecoder(ProgramFolder())
{
}

bool ToneCodecDecoder::ready(Text &error) const
{
    // Threads arriving during the load wait here for it to finish. A load that returns without
    // success is not tried again, so later calls report the same failure.
    std::call_once(m_loadOnce, [this] { m_codec.load(); });
    if (!m_codec.isLoaded()) {
        error = VOX_TEXT("CoreTexts", "Cannot load %1: %2").arg(Utf8FromPath(m_codec.path())).arg(m_codec.errorString());
        return false;
    }
    return true;
}

bool ToneCodecDecoder::probe(std::span<const std::uint8_t> bytes, SoundInfo &info, Text &error) const
{
    return call(bytes, nullptr, info, error);
}

bool ToneCodecDecoder::decode(std::span<const std::uint8_t> bytes, std::vector<std::int16_t> &samples,
                              Text &error) const
{
    SoundInfo info;
    return call(bytes, &samples, info, error);
}

// One export serves both: without room for samples it reads the header only, so the samples'
// buffer is sized from a first call.
bool ToneCodecDecoder::call(std::span<const std::uint8_t> bytes, std::vector<std::int16_t> *samples, SoundInfo &info,
                            Text &error) const
{
    if (!ready(error))
        return false;
    using Outcome = ToneCodecLibrary::Outcome;
    Outcome outcome = m_codec.decodeSound(bytes, nullptr, 0, info.sampleRate, info.sampleCount);
    // probe() passes no vector and ends with the header; decode() goes on to the second call. If
    // the header is refused, the caller's vector keeps its old contents.
    if (outcome == Outcome::Done && samples) {
        samples->resize(info.sampleCount);
        outcome = m_codec.decodeSound(bytes, samples->data(), samples->size(), info.sampleRate, info.sampleCount);
        // Resizing has already filled the vector, so it is emptied lest a failed decode look like
        // sound.
        if (outcome != Outcome::Done)
            samples->clear();
    }
    if (outcome == Outcome::Missing)
        //: %1 is the codec's library file, %2 the name of a function
        error = VOX_TEXT("CoreTexts", "The codec library %1 has no %2").arg(ToneCodecLibrary::FileName()).arg(TONECODEC_DECODE_SOUND);
    else if (outcome == Outcome::Failed)
        error = Text::verbatim(m_codec.lastError());
    return outcome == Outcome::Done;
}

} // namespace vox
