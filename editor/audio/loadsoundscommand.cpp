#include "editor/audio/loadsoundscommand.h"

#include "common/inputfile.h"
#include "common/pathtext.h"
#include "common/wavreader.h"
#include "editor/audio/soundentry.h"
#include "editor/project/filecopier.h"
#include "editor/project/programtexts.h"
#include "editor/project/soundfolder.h"

#include <filesystem>

namespace vox {

LoadSoundsCommand::LoadSoundsCommand(Workspace &workspace, UserPort &port, std::function<void()> libraryChanged)
    : m_workspace(workspace)
    , m_port(port)
    , m_libraryChanged(std::move(libraryChanged))
{
}

bool LoadSoundsCommand::Run()
{
    if (!m_workspace.projectOpen)
        return false;
    if (libraryFull()) {
        m_port.showMessage(kProgramTitle, Text("CoreTexts", kLibraryFull), MessageIcon::Warning);
        return false;
    }
    const FileChoice choice = m_port.chooseFilesToOpen(kOpenFilter, true);
    if (choice.outcome == FileChoice::Outcome::Failed) {
        m_port.showMessage(kProgramTitle, Text("CoreTexts", kTryFewerFiles), MessageIcon::Warning);
        return false;
    }
    if (!choice.isChosen())
        return false;
    return LoadFiles(choice.paths);
}

bool LoadSoundsCommand::LoadFiles(const std::vector<std::string> &paths)
{
    m_added.clear();
    if (!m_workspace.projectOpen || !soundFolderUsable())
        return false;
    bool allLoaded = true;
    for (const std::string &path : paths) {
        const Step step = loadOne(path);
        if (step == Step::Stop)
            return false;
        allLoaded = allLoaded && step == Step::Loaded;
    }
    return allLoaded;
}

LoadSoundsCommand::Step LoadSoundsCommand::loadOne(const std::string &sourcePath)
{
    const std::string name = Utf8FromPath(PathFromUtf8(sourcePath).filename());
    if (isInLibrary(name)) {
        m_port.showMessage(kProgramTitle, Text("CoreTexts", kLoadedAlready), MessageIcon::Warning);
        return Step::Stop;
    }
    if (!HasLibraryExtension(name))
        return refuse(Text("CoreTexts", kIncompatibleRate));
    // A missing, empty or unreadable file, or a WAV file the encoder cannot read, is refused for
    // what it is: the project could not be compiled with it.
    Text reason;
    if (!InputFile::Check(PathFromUtf8(sourcePath), reason, true))
        return refuse(reason);
    if (!WavReader::Check(PathFromUtf8(sourcePath), reason))
        //: %1 says which file and why
        return refuse(VOX_TEXT("CoreTexts", "Cannot load %1").arg(reason));
    // A file whose rate cannot be read otherwise is refused like one at a wrong rate.
    if (!IsStandardRate(sourcePath))
        return refuse(Text("CoreTexts", kIncompatibleRate));

    // A full library refuses the file before it is copied, so a refusal leaves nothing behind.
    if (libraryFull()) {
        m_port.showMessage(kProgramTitle, Text("CoreTexts", kLibraryFull), MessageIcon::Warning);
        return Step::Stop;
    }
    if (m_arrivalNote)
        m_arrivalNote(name);
    FileCopier copier;
    if (!copier.CopyTo(sourcePath, m_workspace.soundCopyPath(name), m_workspace.soundFilePath(name))) {
        // Without its copy an entry would name a file the sound folder does not hold.
        m_port.showMessage(VOX_TEXT("CoreTexts", "Error"), copier.lastErrorText(), MessageIcon::Error);
        return Step::NotLoaded;
    }

    CSound entry;
    Text error;
    if (!MakeSoundEntry(m_workspace.soundCopyPath(name), name, entry, error))
        return refuse(Text("CoreTexts", kIncompatibleRate));
    entry.path = m_workspace.soundFilePath(name);
    m_workspace.soundLibrary.addTail(entry);
    m_added.push_back(m_workspace.soundLibrary.count() - 1);
    if (m_libraryChanged)
        m_libraryChanged();
    return Step::Loaded;
}

LoadSoundsCommand::Step LoadSoundsCommand::refuse(const Text &text)
{
    m_port.showMessage(kProgramName, text, MessageIcon::Warning);
    return Step::Stop;
}

// A file where the sound folder should be would be overwritten by the first copy; a link in its
// place would have every copy written into the folder it points to.
bool LoadSoundsCommand::soundFolderUsable()
{
    const std::string &path = m_workspace.soundFolderPath;
    std::error_code error;
    const auto status = std::filesystem::symlink_status(PathFromUtf8(path), error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        //: %1 says why no sound could be loaded
        const Text text = std::filesystem::is_symlink(status)
                              ? VOX_TEXT("CoreTexts", "%1 Nothing was loaded.").arg(NoFollowFolder::LinkRefusal(PathFromUtf8(path)))
                              //: %1 is the project's sound folder
                              : VOX_TEXT("CoreTexts", "The sound folder %1 is not a folder. Nothing was loaded.").arg(path);
        m_port.showMessage(VOX_TEXT("CoreTexts", "Error"), text, MessageIcon::Error);
        return false;
    }
    SoundFolder folder;
    if (folder.open(m_workspace))
        folder.removeLeftovers();
    return true; // a missing folder is the copier's to report
}

bool LoadSoundsCommand::isInLibrary(const std::string &name) const
{
    for (const CSound &entry : m_workspace.soundLibrary)
        if (entry.name == name)
            return true;
    return false;
}

bool LoadSoundsCommand::libraryFull() const
{
    return m_workspace.soundLibrary.count() >= kLibraryCapacity;
}

} // namespace vox
