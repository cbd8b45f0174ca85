/*
 * Writes and parses the fixed header in front of the block data, and works out from it how long
 * that data is. writeTo builds the header in a buffer of its own, so the check byte covers these
 * bytes and nothing already in `out`.
 */
#include "common/rbfheader.h"

#include "common/bytereader.h"
#include "common/bytewriter.h"

namespace vox::codec {

namespace {

constexpr char kMagic[] = "RKSC";

std::uint8_t CheckByte(std::span<const std::uint8_t> firstBytes)
{
    unsigned sum = 0;
    for (std::uint8_t byte : firstBytes)
        sum += byte;
    // The sum 0x1F4 keeps 0xF4 and gives 0x0C, which brings the total to 0x200; a sum of 0x200
    // gives 0x100, which the cast turns into 0.
    return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}

} // namespace

void RbfHeader::writeTo(ByteWriter &out) const
{
    ByteWriter header;
    header.putBytes(kMagic);
    header.putU8(static_cast<std::uint8_t>(format));
    header.putU8(kVersion);
    header.putU32(sampleRate);
    header.putU32(sampleCount);
    header.putU8(CheckByte(header.bytes()));
    out.putBytes({reinterpret_cast<const char *>(header.bytes().data()), header.size()});
}

bool RbfHeader::parse(std::span<const std::uint8_t> bytes, RbfHeader &header, std::string &error)
{
    if (bytes.size() < kSize) {
        error = "too short for an encoded sound";
        return false;
    }
    ByteReader reader(bytes.first(kSize));
    std::string magic;
    std::uint8_t formatCode = 0, version = 0;
    reader.readBytes(4, magic);
    reader.readU8(formatCode);
    reader.readU8(version);
    // These two go straight into the caller's header, so a failed parse can leave them changed;
    // `format` is set only on success.
    reader.readU32(header.sampleRate);
    reader.readU32(header.sampleCount);
    if (magic != kMagic) {
        error = "not an encoded sound (no RKSC header)";
        return false;
    }
    if (CheckByte(bytes.first(kSize - 1)) != bytes[kSize - 1]) {
        error = "the header is damaged (check byte)";
        return false;
    }
    if (formatCode != static_cast<std::uint8_t>(SpeechFormat::Mdm) &&
        formatCode != static_cast<std::uint8_t>(SpeechFormat::Apm)) {
        error = "unknown speech format code " + std::to_string(formatCode);
        return false;
    }
    if (version != kVersion) {
        error = "unsupported format version " + std::to_string(version);
        return false;
    }
    if (header.sampleRate == 0) {
        error = "the sample rate is 0";
        return false;
    }
    header.format = static_cast<SpeechFormat>(formatCode);
    return true;
}

std::uint64_t RbfHeader::payloadBytes() const
{
    // The last block may be shorter: two full blocks and 5 samples add BlockBytes(format, 5),
    // while a rest of 0 adds nothing. The 64-bit count keeps the product from wrapping at 32 bits.
    const std::uint64_t fullBlocks = sampleCount / kBlockSamples;
    const int rest = static_cast<int>(sampleCount % kBlockSamples);
    return fullBlocks * BlockBytes(format, kBlockSamples) + (rest ? BlockBytes(format, rest) : 0);
}

} // namespace vox::codec
