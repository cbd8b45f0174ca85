/*
 * Turns library and playlist entries into the cell texts of a table, and supplies the column
 * titles and widths those cells stand under. A row function returns its cells in the order of the
 * matching column table, so a column added, dropped or moved in one has to change in the other as
 * well. Row numbers are passed in by the caller, not stored in the entries.
 */
#include "editor/project/listrows.h"

#include <cstdio>

namespace vox {
namespace {

Text RowNumberText(int row)
{
    // Three digits are a minimum, not a limit: row 0 gives "001" and row 999 gives "1000". Sixteen
    // characters hold any 32-bit number with its sign and ending zero.
    char text[16];
    std::snprintf(text, sizeof text, "%.3d", row + 1);
    return Text::verbatim(text);
}

} // namespace

const std::vector<TableColumn> &LibraryColumns()
{
    static const std::vector<TableColumn> columns = {
        //: Column of the row number
        {VOX_TEXT("CoreTexts", "No."), 30},
        //: Column of the sound file's name
        {VOX_TEXT("CoreTexts", "Wav/MP3/WMA"), 120},
        {VOX_TEXT("CoreTexts", "Sampling rate"), 80},
        //: Column of the bits per sample
        {VOX_TEXT("CoreTexts", "Bit"), 50},
        //: Column of mono or stereo
        {VOX_TEXT("CoreTexts", "Track"), 50},
        {VOX_TEXT("CoreTexts", "Time"), 80}};
    return columns;
}

const std::vector<TableColumn> &PlaylistColumns()
{
    static const std::vector<TableColumn> columns = {{VOX_TEXT("CoreTexts", "No."), 30},
                                                     //: Column of sound or silence
                                                     {VOX_TEXT("CoreTexts", "Type"), 60},
                                                     {VOX_TEXT("CoreTexts", "Wav/MP3/WMA"), 160}};
    return columns;
}

const std::vector<TableColumn> &LibraryPickerColumns()
{
    static const std::vector<TableColumn> columns = [] {
        std::vector<TableColumn> picker = LibraryColumns();
        // Starts at 1 so that the number column keeps the width copied from the library's table.
        for (std::size_t i = 1; i < picker.size(); ++i)
            picker[i].width = 120;
        return picker;
    }();
    return columns;
}

std::vector<Text> LibraryRowTexts(const CSound &sound, int row)
{
    return {RowNumberText(row),
            Text::verbatim(sound.name),
            VOX_TEXT("CoreTexts", "%1 Hz").arg(sound.sampleRate),
            //: %1 is the bits per sample
            VOX_TEXT("CoreTexts", "%1 Bit").arg(sound.bitsPerSample),
            sound.stereo == 1 ? VOX_TEXT("CoreTexts", "STEREO") : VOX_TEXT("CoreTexts", "MONO"),
            VOX_TEXT("CoreTexts", "%1 ms").arg(sound.lengthMs)};
}

std::vector<Text> PlaylistRowTexts(const CSound &entry, int row)
{
    // Any kind other than kSilence is shown as a sound with its name.
    if (entry.kind != CSound::kSilence)
        return {RowNumberText(row), VOX_TEXT("CoreTexts", "SOUND"), Text::verbatim(entry.name)};
    return {RowNumberText(row), VOX_TEXT("CoreTexts", "SILENCE"), SilenceLengthText(entry.lengthMs)};
}

std::vector<std::vector<Text>> LibraryRows(const CSoundList &library)
{
    std::vector<std::vector<Text>> rows;
    int row = 0;
    for (const CSound &sound : library)
        rows.push_back(LibraryRowTexts(sound, row++));
    return rows;
}

Text SilenceLengthText(int lengthMs)
{
    // The first test keeps 0 in milliseconds, since 0 is a multiple of 1000 too: 0 gives "0 ms",
    // 2000 gives "2 s", and 2500 falls through to "2500 ms".
    if (lengthMs >= 1000 && lengthMs % 1000 == 0)
        //: %1 is a number of seconds
        return VOX_TEXT("CoreTexts", "%1 s").arg(lengthMs / 1000);
    return VOX_TEXT("CoreTexts", "%1 ms").arg(lengthMs);
}

} // namespace vox
