/*
 * Joins header and block codec into whole sounds in memory. Encoding writes the header and lets
 * BlockEncoder add the blocks to the same vector; decoding first runs ProbeSpeech, then hands just
 * the payload to BlockDecoder.
 */
#include "plugins/tonecodec/speechcodec.h"

#include "common/bytewriter.h"
#include "plugins/tonecodec/blockdecoder.h"
#include "plugins/tonecodec/blockencoder.h"

namespace vox::codec {

std::vector<std::uint8_t> EncodeSpeech(SpeechFormat format, std::uint32_t sampleRate,
                                       std::span<const std::int16_t> samples)
{
    ByteWriter writer;
    // The count is narrowed to 32 bits here, so callers must refuse longer sounds first, as
    // CheckLength does in the sound converter.
    RbfHeader{format, sampleRate, static_cast<std::uint32_t>(samples.size())}.writeTo(writer);
    std::vector<std::uint8_t> bytes = writer.take();
    BlockEncoder(format).encode(samples, bytes);
    return bytes;
}

bool ProbeSpeech(std::span<const std::uint8_t> bytes, RbfHeader &header, std::string &error)
{
    if (!RbfHeader::parse(bytes, header, error))
        return false;
    const std::uint64_t payload = header.payloadBytes();
    // Surplus bytes pass, because something else may follow the sound.
    if (payload > bytes.size() - RbfHeader::kSize) {
        error = "the sound is cut short: " + std::to_string(header.sampleCount) + " samples need " +
                std::to_string(payload) + " bytes of blocks, " + std::to_string(bytes.size() - RbfHeader::kSize) +
                " remain";
        return false;
    }
    return true;
}

bool DecodeSpeech(std::span<const std::uint8_t> bytes, DecodedSpeech &speech, std::string &error)
{
    if (!ProbeSpeech(bytes, speech.header, error))
        return false;
    // ProbeSpeech has shown that the payload fits in `bytes`, so the casts to size_t lose nothing.
    const std::uint64_t payload = speech.header.payloadBytes();
    speech.samples.clear();
    BlockDecoder(speech.header.format)
        .decode(bytes.subspan(RbfHeader::kSize, static_cast<std::size_t>(payload)), speech.header.sampleCount,
                speech.samples);
    speech.encodedBytes = RbfHeader::kSize + static_cast<std::size_t>(payload);
    return true;
}

} // namespace vox::codec
