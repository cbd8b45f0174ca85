#pragma once

#include "burner/pack/packsettings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vox {
class MessageSink;
}

namespace qb {

class ConverterLibraries;
class PackWriterView;

// The pack writer's Write: converts every audio file into the chip's speech format and every
// picture into its picture format, packs them into one packed image, and has the window write
// that into the flash. The converted files live in a folder of their own under the temporary
// folder, removed when the conversions are packed or have failed.
class PackWriteCommand
{
public:
    enum class Outcome { Refused, ConversionFailed, PackFailed, Packed };

    PackWriteCommand(ConverterLibraries &converters, vox::MessageSink &messages, PackWriterView &view,
                     std::filesystem::path temporaryFolder);

    // "PackedImageFile.bin" in `temporaryFolder`: where Write leaves its packed image.
    static std::filesystem::path PackedFilePath(const std::filesystem::path &temporaryFolder);

    // Warns and answers false when the fields are refused (packfields::ParameterRefusal).
    static bool CheckParameters(const PackSettings &settings, vox::MessageSink &messages);

    // `WriteImages`, after the pane has read its fields: refuses empty lists and a missing memory
    // type, converts and packs into `packedFile` (the window's is PackedFilePath()), then writes
    // that into the flash from the audio start address. True when the flash was written. A failed
    // pack leaves no packed file, so an earlier one is never taken for it.
    bool WriteImages(const PackSettings &settings, const std::filesystem::path &packedFile);

    // The conversions and the packing alone, into `packedFile`; a failed pack leaves whatever
    // file was there before.
    Outcome ConvertAndPack(const PackSettings &settings, const std::filesystem::path &packedFile);

    // Why the last conversion or packing failed, in more words than its message box.
    const std::string &errorString() const { return m_error; }

private:
    bool convertList(const std::vector<std::string> &sources, const std::filesystem::path &folder, bool audio,
                     const PackSettings &settings, std::vector<std::filesystem::path> &outputs);

    ConverterLibraries &m_converters;
    vox::MessageSink &m_messages;
    PackWriterView &m_view;
    std::filesystem::path m_temporaryFolder;
    std::string m_error;
};

} // namespace qb
