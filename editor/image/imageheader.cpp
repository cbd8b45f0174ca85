/*
 * Builds the fixed-size front of the flash image from the project's options, keys and equations.
 * Build starts from zeroed bytes and writes the option bytes in sequence; the same writer then
 * runs on into the key table, whose start therefore depends on how many bytes came before. The
 * equation count, the flash size code and the matrix equation bytes go to fixed offsets instead.
 */
#include "editor/image/imageheader.h"

#include "common/flashsize.h"

namespace vox {
namespace {

constexpr int kBlank = ImageHeader::kBlankEntry;

// Writes consecutive bytes from a start position. The caller must keep them within the array, as
// put() indexes without a check.
class FrontWriter
{
public:
    explicit FrontWriter(ImageHeader::Bytes &bytes, std::uint32_t position = 0) : m_bytes(bytes), m_position(position) {}

    void put(std::uint8_t value) { m_bytes[m_position++] = value; }
    void fill(std::uint8_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            put(value);
    }

private:
    ImageHeader::Bytes &m_bytes;
    std::uint32_t m_position;
};

void WriteKeyTable(FrontWriter &out, ControlMode mode, const CKey &keys, const CEquation &keyEquations)
{
    const auto functionOf = [&](int key) { return ImageHeader::KeyFunctionByte(keys.keyFunction[static_cast<std::size_t>(key - 1)]); };
    const auto equationOf = [&](int key) {
        return ImageHeader::KeyEquationByte(keyEquations.equationNumber[static_cast<std::size_t>(key - 1)]);
    };

    if (mode == ControlMode::ParallelPort) {
        // Key 1's equation byte is written twice.
        out.put(functionOf(1));
        out.put(equationOf(1));
        out.put(equationOf(1));
        out.fill(0xFF, 18);
        return;
    }
    // A mode without a key list writes nothing here, which leaves Build's zeros in place.
    for (int key : ImageHeader::KeyTableKeys(mode)) {
        out.put(key == kBlank ? 0xFF : functionOf(key));
        out.put(key == kBlank ? 0xFF : equationOf(key));
    }
}

} // namespace

ImageHeader::Bytes ImageHeader::Build(const COptions &options, const CKey &keys, const CEquation &keyEquations,
                                      const std::array<CSoundList, kEquationCount> &equations, int flashSizeIndex)
{
    Bytes bytes{};
    const bool external = options.externalMode == 1;
    const std::optional<std::uint8_t> modeCode = ImageLayout::ControlModeCode(options.controlMode);

    FrontWriter out(bytes);
    out.put(0xFF);
    out.put(external ? 0x00 : 0x08);
    out.put(modeCode.value_or(0xFF));
    out.put(0xFF);
    out.put(options.soundOutput == 1 ? 0x00 : 0x01);
    out.put(0xFF);
    out.put(options.busyMode == 1 ? 0x00 : 0x01);
    out.put(options.pullHighResistor == 0 ? 0x00 : 0x01);
    // These two bytes move the key table from offset 8 to 10; KeyTableOffset must agree.
    if (external)
        out.fill(0xFF, 2);

    // An unknown control mode writes no key table.
    if (modeCode) {
        const auto mode = static_cast<ControlMode>(options.controlMode);
        WriteKeyTable(out, mode, keys, keyEquations);
        if (mode == ControlMode::Matrix3x8) {
            FrontWriter matrix(bytes, image::kMatrixEquationOffset);
            for (std::int32_t number : keyEquations.equationNumber)
                matrix.put(KeyEquationByte(number));
        }
    }

    // This must follow the key table, which can reach byte 28: in ParallelPort mode its 21 bytes
    // run from 8 to 28, and a count written earlier would be lost to 0xFF.
    bytes[image::kEquationCountByte] = EquationCountByte(equations);
    const FlashSizeFacts *flash = kVoxBuilderFlashSelector.factsAt(flashSizeIndex);
    bytes[image::kFlashSizeByte] = flash ? flash->imageCode : 0xFF;
    return bytes;
}

// Blank entries hold later keys in place: in ThreeLine mode key 5 is still the fifth entry, at
// bytes 16 and 17 when the table starts at 8.
std::vector<int> ImageHeader::KeyTableKeys(ControlMode mode)
{
    switch (mode) {
    case ControlMode::OneLine:
        return {1, 2, 3, kBlank, 5, 6, 7, 8, 9, 10};
    case ControlMode::ThreeLine:
        return {1, kBlank, kBlank, kBlank, 5, 6, 7, 8, 9, 10};
    case ControlMode::Mp3:
        return {kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, 8, 9, 10};
    case ControlMode::KeyMode:
        return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    default:
        return {};
    }
}

// Equations after the first gap do not count: with 0 and 1 filled and 2 empty the byte is 3, even
// if 3 has entries.
std::uint8_t ImageHeader::EquationCountByte(const std::array<CSoundList, kEquationCount> &equations)
{
    for (std::size_t number = 0; number < equations.size(); ++number) {
        if (equations[number].isEmpty())
            return static_cast<std::uint8_t>(number + 1);
    }
    return image::kAllEquationsUsed;
}

std::uint8_t ImageHeader::KeyFunctionByte(std::int32_t keyFunction)
{
    return (keyFunction >= 0 && keyFunction < kKeyFunctionCount) ? static_cast<std::uint8_t>(keyFunction) : 0xFF;
}

std::uint8_t ImageHeader::KeyEquationByte(std::int32_t equationNumber)
{
    return (equationNumber >= 0 && equationNumber <= kEquationCount) ? static_cast<std::uint8_t>(equationNumber) : 0xFF;
}

} // namespace vox
