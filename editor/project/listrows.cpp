#include "editor/project/listrows.h"

#include <cstdio>

namespace vox {
namespace {

std::string RowNumberText(int row)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.3d", row + 1);
    return text;
}

} // namespace

const std::vector<TableColumn> &LibraryColumns()
{
    static const std::vector<TableColumn> columns = {{"No.", 30},          {"Wav/MP3/WMA", 120}, {"Sampling rate", 80},
                                                     {"Bit", 50},          {"Track", 50},        {"Time", 80}};
    return columns;
}

const std::vector<TableColumn> &PlaylistColumns()
{
    static const std::vector<TableColumn> columns = {{"No.", 30}, {"Type", 60}, {"Wav/MP3/WMA", 160}};
    return columns;
}

const std::vector<TableColumn> &LibraryPickerColumns()
{
    static const std::vector<TableColumn> columns = [] {
        std::vector<TableColumn> picker = LibraryColumns();
        for (std::size_t i = 1; i < picker.size(); ++i)
            picker[i].width = 120;
        return picker;
    }();
    return columns;
}

std::vector<std::string> LibraryRowTexts(const CSound &sound, int row)
{
    return {RowNumberText(row),
            sound.name,
            std::to_string(sound.sampleRate) + " Hz",
            std::to_string(sound.bitsPerSample) + " Bit",
            sound.stereo == 1 ? "STEREO" : "MONO",
            std::to_string(sound.lengthMs) + " ms"};
}

std::vector<std::string> PlaylistRowTexts(const CSound &entry, int row)
{
    if (entry.kind != CSound::kSilence)
        return {RowNumberText(row), "SOUND", entry.name};
    return {RowNumberText(row), "SILENCE", SilenceLengthText(entry.lengthMs)};
}

std::vector<std::vector<std::string>> LibraryRows(const CSoundList &library)
{
    std::vector<std::vector<std::string>> rows;
    int row = 0;
    for (const CSound &sound : library)
        rows.push_back(LibraryRowTexts(sound, row++));
    return rows;
}

std::string SilenceLengthText(int lengthMs)
{
    if (lengthMs >= 1000 && lengthMs % 1000 == 0)
        return std::to_string(lengthMs / 1000) + " s";
    return std::to_string(lengthMs) + " ms";
}

} // namespace vox
