#pragma once

#include "burner/pack/packsettings.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vox {
class MessageSink;
}

namespace qb {

class ConverterLibraries;
class PackProgress;
class PackWriterView;

// The pack writer's Write: converts every audio file into the chip's speech format and every
// picture into its picture format, packs them into one packed image, and has the window write
// that into the flash. The converted files live in a folder of their own under the temporary
// folder, removed when the conversions are packed or have failed.
//
// The window runs it in three steps, the conversions on a worker: CheckWrite on the window
// thread, ConvertForWrite on the worker (with setProgress and setCancel), then WritePacked on
// the window thread again.
class PackWriteCommand
{
public:
    enum class Outcome { Refused, ConversionFailed, PackFailed, Cancelled, Packed };

    PackWriteCommand(ConverterLibraries &converters, vox::MessageSink &messages, PackWriterView &view,
                     std::filesystem::path temporaryFolder);

    // "PackedImageFile.bin" in `temporaryFolder`: where Write leaves its packed image.
    static std::filesystem::path PackedFilePath(const std::filesystem::path &temporaryFolder);
    // "Pack image file fail." with the reason in place %1, on the line under it.
    static vox::Text PackFailure();

    // Warns and answers false when the fields are refused (packfields::ParameterRefusal).
    static bool CheckParameters(const PackSettings &settings, vox::MessageSink &messages);

    // `WriteImages`, after the pane has read its fields: refuses empty lists and a missing memory
    // type, converts and packs into `packedFile` (the window's is PackedFilePath()), then writes
    // that into the flash from the audio start address. True when the flash was written. A failed
    // pack leaves no packed file, so an earlier one is never taken for it.
    bool WriteImages(const PackSettings &settings, const std::filesystem::path &packedFile);

    // The refusals of WriteImages that come before any work (fields, empty lists, memory type),
    // each told to the user; true when Write may go on.
    bool CheckWrite(const PackSettings &settings);
    // The conversions and the packing of WriteImages; a failed pack leaves no packed file.
    bool ConvertForWrite(const PackSettings &settings, const std::filesystem::path &packedFile);
    // The rest of WriteImages once ConvertForWrite has packed: checks that the packed image fits
    // the flash and has the window write it.
    bool WritePacked(const PackSettings &settings, const std::filesystem::path &packedFile);

    // Where the conversions report (the view unless set): a worker's reports are posted.
    void setProgress(PackProgress &progress) { m_progress = &progress; }
    // Checked before each file: once set, the conversions stop (Outcome::Cancelled, no message).
    void setCancel(const std::atomic<bool> *cancel) { m_cancel = cancel; }

    // The conversions and the packing alone, into `packedFile`; a failed pack leaves whatever
    // file was there before.
    Outcome ConvertAndPack(const PackSettings &settings, const std::filesystem::path &packedFile);

    // Why the last conversion or packing failed, in more words than its message box.
    const std::string &errorString() const { return m_error; }

private:
    Outcome convertList(const std::vector<std::string> &sources, const std::filesystem::path &folder, bool audio,
                        const PackSettings &settings, std::vector<std::filesystem::path> &outputs);

    ConverterLibraries &m_converters;
    vox::MessageSink &m_messages;
    PackWriterView &m_view;
    PackProgress *m_progress;
    const std::atomic<bool> *m_cancel = nullptr;
    std::size_t m_filesDone = 0;
    std::size_t m_filesTotal = 0;
    std::filesystem::path m_temporaryFolder;
    std::string m_error;
};

} // namespace qb
