#include "tests/ui/windowfixture.h"

#include "common/wavwriter.h"

#include "tests/image/compilefixture.h"
#include "tests/image/fakeencoder.h"
#include "editor/ui/soundlistview.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>

namespace vox::test {

WindowTest::WindowTest()
    : workspace(folder / "program")
{
    std::filesystem::create_directories(programFolder());
    WriteFile(workspace.silenceFilePath, CompileFixture::soundBytes("silence", 68));
    WriteFile(workspace.externalCodeFilePath, std::vector<std::uint8_t>(256, 0xFF));

    services.programFolder = programFolder();
    services.programPath = programFolder() / "voxbuilder";
    services.makeEncoder = [] { return std::make_unique<FakeEncoder>(); };
    services.launcher = &launcher;
    services.compileJobs = 2;
    services.previewClock = clock;
    services.soundOutput = output;
    services.settings = &settings;
    makeWindow(Edition::English);
}

void WindowTest::makeWindow(Edition edition)
{
    // The old window goes before the new one is built; the assignment below alone would construct
    // the new one first, and two windows would share the workspace and port for a moment.
    window.reset();
    services.edition = edition;
    window = std::make_unique<CVoxBuilderDlg>(workspace, port, services);
    window->show();
}

WindowTest::~WindowTest()
{
    window.reset();
}

void WindowTest::newProject(const std::string &name)
{
    // The answer is queued first because the command asks the port for the path while it runs.
    port.saveAnswers.push_back((folder / name).string());
    window->runCommand(CommandId::NewProject);
}

namespace {

// A library entry for a file `name` of the sound folder.
CSound LibraryEntry(const Workspace &workspace, const std::string &name, int rate, int ms)
{
    CSound sound;
    sound.kind = CSound::kSoundFile;
    sound.name = name;
    sound.path = workspace.soundFilePath(name);
    sound.sampleRate = rate;
    sound.lengthMs = ms;
    return sound;
}

} // namespace

void WindowTest::addSound(const std::string &name, std::size_t size)
{
    // Rate and length are fixed and do not follow from `size`, which sets only the number of bytes
    // in the file.
    const CSound sound = LibraryEntry(workspace, name, 16000, 1000);
    WriteFile(sound.path, CompileFixture::soundBytes(name, size));
    workspace.soundLibrary.addTail(sound);
    window->RefreshLibraryView();
}

CSound WindowTest::addWavSound(const std::string &name, int ms)
{
    const CSound sound = LibraryEntry(workspace, name, 8000, ms);
    Text error;
    // At 8000 Hz a millisecond is 8 samples, so 250 ms gives 2000 samples of value 1000. A
    // negative `ms` would turn into a huge count in the cast. A failed write is reported, yet the
    // entry still joins the library.
    EXPECT_TRUE(WavWriter::Write(sound.path, 8000, std::vector<std::int16_t>(8 * static_cast<std::size_t>(ms), 1000),
                                 error))
        << error;
    workspace.soundLibrary.addTail(sound);
    window->RefreshLibraryView();
    return sound;
}

void ExpectUniqueMnemonics(const QString &where, const QList<QAction *> &items)
{
    // The map is local to one call, so a submenu may reuse a letter of its parent menu.
    std::map<int, QString> taken;
    for (const QAction *item : items) {
        if (item->isSeparator())
            continue;
        const QString text = item->text();
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        EXPECT_FALSE(mnemonic.isEmpty()) << where.toStdString() << ": " << text.toStdString() << " has no underlined letter";
        if (!mnemonic.isEmpty()) {
            // "&File" gives the sequence Alt+F, and key() drops the Alt and leaves F.
            const int key = mnemonic[0].key();
            if (taken.count(key))
                ADD_FAILURE() << where.toStdString() << ": " << text.toStdString() << " and "
                              << taken[key].toStdString() << " underline the same letter";
            // The latest item takes the letter over, so a third item with it is reported against
            // the second.
            taken[key] = text;
        }
        if (item->menu())
            ExpectUniqueMnemonics(where + " > " + text, item->menu()->actions());
    }
}

void ExpectUniqueMnemonicsInEveryMenu(const CVoxBuilderDlg &window)
{
    ExpectUniqueMnemonics("the menu bar", window.menuBar()->actions());
    ExpectUniqueMnemonics("the library's context menu", window.libraryView()->contextMenu()->actions());
    ExpectUniqueMnemonics("the playlist's context menu", window.playlistView()->contextMenu()->actions());
}

} // namespace vox::test
