#pragma once

#include "common/userport.h"
#include "editor/project/workspace.h"

#include <functional>
#include <string>
#include <vector>

namespace vox {

// The sound library's Load command: choose sound files, check each in turn, copy it into the
// sound folder and add it to the library. The first refused file stops the load; files loaded
// before it stay loaded.
class LoadSoundsCommand
{
public:
    // `libraryChanged` runs after every added entry (the window redraws the library list).
    LoadSoundsCommand(Workspace &workspace, UserPort &port, std::function<void()> libraryChanged = {});

    // True when every chosen file joined the library; false when the user cancelled or a file
    // was refused or could not be copied (the user has been told why).
    bool Run();
    // The same checks and copies for files that were chosen another way (dropped on a list).
    bool LoadFiles(const std::vector<std::string> &paths);
    // Told each file's name before its copy comes into the sound folder: the editing session
    // notes there what it brings in.
    using ArrivalNote = std::function<void(const std::string &name)>;
    void setArrivalNote(ArrivalNote note) { m_arrivalNote = std::move(note); }
    // The library rows the last run added, in order.
    const std::vector<int> &addedRows() const { return m_added; }

    static constexpr const char *kOpenFilter =
        VOX_TEXT_NOOP("CoreTexts", "Sound Files(*.wav,*.mp3,*.wma)") "|*.wav;*.mp3;*.wma|"
        VOX_TEXT_NOOP("CoreTexts", "WAV Files(*.wav)") "|*.wav|"
        VOX_TEXT_NOOP("CoreTexts", "MP3 Files(*.mp3)") "|*.mp3|"
        VOX_TEXT_NOOP("CoreTexts", "WMA Files(*.wma)") "|*.wma||";
    // The refusals, in English; the messages are Text("CoreTexts", ...) of them.
    static constexpr const char *kLibraryFull = VOX_TEXT_NOOP("CoreTexts", "Sound Library full!");
    static constexpr const char *kTryFewerFiles = VOX_TEXT_NOOP("CoreTexts", "Try add fewer files!");
    static constexpr const char *kLoadedAlready = VOX_TEXT_NOOP("CoreTexts", "Sound file loaded already!");
    static constexpr const char *kIncompatibleRate = VOX_TEXT_NOOP(
        "CoreTexts", "Incompatible sampling rate, pls change it in main menu before loading into the project!");

private:
    enum class Step { Loaded, NotLoaded, Stop };
    Step loadOne(const std::string &sourcePath);
    Step refuse(const Text &text);
    bool soundFolderUsable();
    bool isInLibrary(const std::string &name) const;
    bool libraryFull() const;

    Workspace &m_workspace;
    UserPort &m_port;
    std::function<void()> m_libraryChanged;
    std::vector<int> m_added;
    ArrivalNote m_arrivalNote;
};

} // namespace vox
