// The editing session where its features meet: a run stopped at each point of a step, another
// program's change met by Reload and Undo, kept copies that are gone or replaced, and a sound
// folder swapped for another while the session works in it.
#include "common/pathtext.h"
#include "common/savefile.h"
#include "editor/audio/loadsoundscommand.h"
#include "editor/audio/soundentry.h"
#include "editor/project/librarycommands.h"
#include "editor/project/projectfile.h"
#include "editor/session/editorsession.h"
#include "editor/soundtools/librarysoundtools.h"
#include "tests/soundtools/pcmfixture.h"
#include "tests/support/scriptedport.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vox {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPort;

const test::PcmFormat kFormat{16, false, 1, 8000};

// One program's view of the project: a workspace, a port and the session over them.
struct Editor
{
    // The session is built from the workspace and the port, so both are declared before it:
    // members are constructed in this order and destroyed in reverse.
    ScriptedPort port;
    Workspace workspace{"/opt/vox"};
    EditorSession session{workspace, port};

    // Gives -1 for a name the library does not hold. Tests go by name because rows shift when a
    // sound above them is deleted.
    int indexOf(const std::string &name) const { return LibraryIndexOf(workspace.soundLibrary, name); }

    void load(const std::vector<std::string> &files)
    {
        // The command asks the port for its files while it runs, so the answer has to be queued
        // first.
        port.openAnswers.push_back(FileChoice::chosen(files));
        // The first argument names the sounds whose copies are kept aside for Undo; a load takes
        // none away, so it is empty. The string the step returns becomes its label in the history.
        session.Change(
            {},
            [&] {
                LoadSoundsCommand load(workspace, port);
                load.setArrivalNote(session.arrivalNote());
                load.Run();
                return std::string("Load");
            },
            true);
    }
    void remove(const std::string &name)
    {
        // Assigned, not appended, so an answer left over from an earlier call cannot be used here.
        port.confirmAnswers = {true};
        session.Change({name}, [&] {
            // The index is looked up inside the step, so it belongs to the library as it stands
            // when the command runs.
            LibraryCommands(workspace, port).Delete(indexOf(name));
            return "Delete " + name;
        });
    }
    void empty()
    {
        // Gathered before the step, because Change takes the names up front and the library has
        // none left once Empty has run.
        std::vector<std::string> names;
        for (const CSound &sound : workspace.soundLibrary)
            names.push_back(sound.name);
        port.confirmAnswers = {true};
        session.Change(names, [&] {
            LibraryCommands(workspace, port).Empty();
            return std::string("Empty");
        });
    }
    void edit(const std::string &name, SoundTool tool)
    {
        LibrarySoundTools tools(workspace);
        SoundEditPlan plan;
        Text error;
        // The plan is worked out before the session is involved, so a tool that finds nothing to
        // change fails here and makes no step. ASSERT leaves this method only, not the test that
        // called it.
        ASSERT_TRUE(tools.Plan(indexOf(name), tool, SoundToolSettings{}, plan, error)) << error;
        ASSERT_TRUE(plan.changes);
        session.Change({name}, [&] {
            EXPECT_TRUE(tools.Apply(indexOf(name), plan, error)) << error;
            return std::string("Edit ") + name;
        });
    }
    void insertSilence()
    {
        // Silence has no copy in the sound folder, so there is nothing to keep aside. Unlike a
        // Delete, this step leaves an unsaved change in the project, which the Reload test needs.
        session.Change({}, [&] {
            workspace.currentPlaylist().addTail(CSound::Silence(100));
            return std::string("Insert");
        });
    }
};

// Each test gets a temporary folder of its own. Several Editor objects can open the same project
// in it, which is how the tests play one program against another, or a fresh start after a stopped
// run.
class EditorSessionTest : public ::testing::Test
{
protected:
    // FOLDER/p.vxproj with a.wav, b.wav and c.wav loaded: 300 ms of silence, 1 s of tone, 300 ms.
    void makeProject(Editor &editor)
    {
        // Given FOLDER/p.vxproj, NewProject makes a folder of that name with the project file
        // p.vxproj inside it, which is why projectFile() repeats the name.
        editor.port.saveAnswers.push_back((folder / "p.vxproj").string());
        ASSERT_TRUE(editor.session.NewProject());
        std::vector<std::string> files;
        for (const char *name : {"a.wav", "b.wav", "c.wav"}) {
            files.push_back((folder / name).string());
            Text error;
            // The silence at both ends gives Trim something to cut. edit() asserts that Trim and
            // Level each change something, so other content here has to keep that true.
            ASSERT_TRUE(SaveFile::writeWhole(files.back(),
                                             test::PcmWavBytes(kFormat, test::TonePadded(kFormat, 300, 1000, 300, 0.1)),
                                             error));
        }
        editor.load(files);
        ASSERT_EQ(editor.workspace.soundLibrary.count(), 3);
    }

    std::string projectFile() const { return (folder / "p.vxproj" / "p.vxproj").string(); }
    // The sound folder stands beside the project file and appends .sound to its whole name.
    fs::path soundFolder() const { return projectFile() + ".sound"; }

    // Opened afresh, the project's file names exactly the copies its sound folder holds, each
    // with the figures the file gives it, and nothing is left aside.
    void expectFileAndFolderAgree(const std::string &context)
    {
        SCOPED_TRACE(context);
        // A new Editor is used so that what lies on disk is judged, not what another session still
        // holds in memory. Opening also clears up what a stopped run kept aside, so it has to come
        // before the folder is listed.
        Editor fresh;
        ASSERT_TRUE(fresh.session.OpenProjectFile(projectFile()));
        std::vector<std::string> named;
        for (const CSound &entry : fresh.workspace.soundLibrary) {
            named.push_back(entry.name);
            CSound found;
            Text error;
            // The figures are read anew from the copy and compared with those from the project
            // file. If a stopped Trim left a shortened copy while the file still gave the full 300
            // + 1000 + 300 = 1600 ms, this would show it.
            ASSERT_TRUE(MakeSoundEntry(fresh.workspace.soundFilePath(entry.name), entry.name, found, error)) << error;
            EXPECT_EQ(found.lengthMs, entry.lengthMs) << entry.name;
            EXPECT_EQ(found.sampleRate, entry.sampleRate) << entry.name;
        }
        // The names come in library order and are sorted for the comparison, which finds a copy
        // that no entry names as well as an entry without a copy.
        std::sort(named.begin(), named.end());
        EXPECT_EQ(test::CopiesIn(soundFolder()), named);
        EXPECT_TRUE(HeldCopies::FindAbandoned(soundFolder()).empty()) << "what a stopped run kept aside is gone";
    }

    test::TemporaryFolder folder;
};

// ---- a run stopped at each point of each kind of step

struct Interruption
{
    const char *name;
    std::function<void(Editor &)> before; // completes first
    std::function<void(Editor &)> step;   // stopped at the point
};

// Eight steps, three points and three signals give 72 runs, each in a child process that signals
// itself when the point is reached. The parent then opens what is left on disk. The state before
// the step and the state after it are both accepted, as long as file and folder agree.
TEST_F(EditorSessionTest, ARunStoppedAtAnyPointOfAStepLeavesAProjectWhoseFileAndFolderAgree)
{
    const Interruption steps[] = {
        {"Delete", {}, [](Editor &e) { e.remove("b.wav"); }},
        {"Empty", {}, [](Editor &e) { e.empty(); }},
        {"Trim", {}, [](Editor &e) { e.edit("b.wav", SoundTool::Trim); }},
        {"Level", {}, [](Editor &e) { e.edit("b.wav", SoundTool::Level); }},
        {"Undo of Delete", [](Editor &e) { e.remove("b.wav"); }, [](Editor &e) { e.session.Undo(); }},
        {"Undo of Trim", [](Editor &e) { e.edit("b.wav", SoundTool::Trim); }, [](Editor &e) { e.session.Undo(); }},
        {"Redo of Delete",
         [](Editor &e) {
             e.remove("a.wav");
             e.session.Undo();
         },
         [](Editor &e) { e.session.Redo(); }},
        {"Save", [](Editor &e) { e.insertSilence(); }, [](Editor &e) { e.session.Save(); }},
    };
    // These must equal the texts the session passes to its checkpoint. If a step does not pass a
    // point, no signal is sent, the child exits with 0 and the check runs on the completed step.
    const char *points[] = {"kept aside", "changed", "saved"};
    for (const Interruption &interruption : steps) {
        for (const char *point : points) {
            // SIGKILL cannot be caught, so nothing can tidy up after it, while a process may
            // handle SIGTERM and SIGHUP.
            for (int signal : {SIGKILL, SIGTERM, SIGHUP}) {
                const std::string context = std::string(interruption.name) + " stopped at \"" + point + "\" by " +
                                            std::to_string(signal);
                // Each run needs an untouched project, since the run before it may have been
                // stopped after its change.
                fs::remove_all(folder / "p.vxproj");
                {
                    // The block destroys this Editor before the fork, so the parent has no live
                    // session on the project while the child works.
                    Editor maker;
                    makeProject(maker);
                }
                // Output still buffered at the fork would exist in both processes and could be
                // written twice.
                std::fflush(nullptr);
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    Editor run;
                    // Code 3 tells the parent that the step was never tried. _exit skips the exit
                    // handlers inherited from the test program, which belong to the parent.
                    if (!run.session.OpenProjectFile(projectFile()))
                        ::_exit(3);
                    if (interruption.before)
                        interruption.before(run);
                    // Set after the preparing steps, because those pass checkpoints too and would
                    // otherwise be stopped in place of the step under test.
                    run.session.setCheckpoint([&](const char *reached) {
                        if (std::string(reached) == point)
                            ::kill(::getpid(), signal);
                    });
                    interruption.step(run);
                    ::_exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                // Only a project that failed to open is ruled out here; death by the signal and a
                // normal exit both go on to the check.
                ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << context;
                expectFileAndFolderAgree(context);
            }
        }
    }
}

// ---- another program's change

TEST_F(EditorSessionTest, AReloadIsABarrierThatUndoNeverCrosses)
{
    Editor window;
    makeProject(window);
    // The Delete and the insertion fill the history, and the insertion also leaves the unsaved
    // change that makes CheckDisk keep the window's own state.
    window.remove("a.wav");
    window.insertSilence();
    ASSERT_TRUE(window.session.history().canUndo());

    // vxtool sets a key while the window has a change of its own: the window is told, then takes it.
    {
        Editor vxtool;
        ASSERT_TRUE(vxtool.session.OpenProjectFile(projectFile()));
        vxtool.workspace.keys.keyFunction[3] = 9;
        ASSERT_TRUE(vxtool.session.Save());
    }
    // CheckDisk only reports the conflict and takes nothing over. The explicit Reload then gives
    // up the window's change and its history together, since the old steps no longer fit the
    // project just read.
    EXPECT_EQ(window.session.CheckDisk(), EditorSession::DiskCheck::KeptOwnChanges);
    EXPECT_TRUE(window.session.history().canUndo()) << "nothing taken yet";
    ASSERT_TRUE(window.session.Reload());
    EXPECT_EQ(window.workspace.keys.keyFunction[3], 9);
    EXPECT_FALSE(window.session.history().canUndo()) << "the history ends at the reload";
    EXPECT_FALSE(window.session.Undo());
    expectFileAndFolderAgree("after Reload");

    // With no change of its own the window takes another change quietly, and Undo of its own
    // Delete made before it does not bring back an older project.
    window.remove("b.wav");
    {
        Editor vxtool;
        ASSERT_TRUE(vxtool.session.OpenProjectFile(projectFile()));
        vxtool.workspace.keys.keyFunction[4] = 7;
        ASSERT_TRUE(vxtool.session.Save());
    }
    // Cleared so that the count of one below covers the message from this Undo alone.
    window.port.messages.clear();
    EXPECT_FALSE(window.session.Undo()) << "the change not yet seen is taken first, and Undo does not run";
    EXPECT_EQ(window.workspace.keys.keyFunction[4], 7);
    EXPECT_EQ(window.workspace.keys.keyFunction[3], 9);
    // vxtool opened the project after the Delete had been saved, so the project taken over lacks
    // b.wav as well. A row for it here would mean that Undo had run.
    EXPECT_EQ(window.indexOf("b.wav"), -1);
    ASSERT_EQ(window.port.messages.size(), 1u);
    EXPECT_NE(window.port.messages[0].text.find("changed by another program"), std::string::npos);
    EXPECT_FALSE(window.session.history().canUndo());
    expectFileAndFolderAgree("after a quiet reload");
}

TEST_F(EditorSessionTest, ADeleteAfterAnotherProgramsChangeIsNotRunOnTheOldProject)
{
    Editor window;
    makeProject(window);
    {
        Editor vxtool;
        ASSERT_TRUE(vxtool.session.OpenProjectFile(projectFile()));
        vxtool.remove("a.wav"); // the window still shows a.wav in its first row
    }
    // The session notices the changed file, reloads and drops the command: 3 sounds less vxtool's
    // a.wav leaves 2. Had this Delete run as well, 1 would be left.
    window.remove("b.wav");
    EXPECT_EQ(window.workspace.soundLibrary.count(), 2) << "reloaded: b.wav stays, a.wav is gone";
    EXPECT_NE(window.indexOf("b.wav"), -1);
    expectFileAndFolderAgree("after the refused Delete");
}

// ---- Undo is truthful

TEST_F(EditorSessionTest, UndoRefusesWhenItsKeptCopyIsGoneOrAnotherFileStandsInThePlace)
{
    Editor window;
    makeProject(window);
    window.remove("a.wav");
    const fs::path copy = soundFolder() / "a.wav";

    // Another file at the copy's name: refused, the step stays, the file stays.
    std::ofstream(copy) << "someone else's";
    window.port.messages.clear();
    EXPECT_FALSE(window.session.Undo());
    EXPECT_TRUE(window.session.history().canUndo());
    ASSERT_EQ(window.port.texts().size(), 1u);
    EXPECT_NE(window.port.texts()[0].find("Another file stands at a.wav"), std::string::npos);
    // The text written above is 14 bytes long, so this size shows that the refused Undo did not
    // replace the file.
    EXPECT_EQ(test::ReadFileBytes(copy).size(), 14u);
    // Frees the place, so the next refusal can only come from the damaged kept copy.
    fs::remove(copy);

    // The kept copy cut short: refused too.
    std::vector<fs::path> kept;
    // Kept copies lie somewhere below .held in the sound folder. The search goes by file name and
    // does not depend on the folders in between.
    for (const auto &entry : fs::recursive_directory_iterator(soundFolder() / ".held"))
        if (entry.path().filename() == "a.wav")
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    // The file keeps its name and loses most of its content, so Undo has to check more than
    // whether the kept copy exists.
    fs::resize_file(kept[0], 100);
    EXPECT_FALSE(window.session.Undo());
    EXPECT_NE(window.port.texts().back().find("missing or incomplete"), std::string::npos);
    EXPECT_EQ(window.indexOf("a.wav"), -1);
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(EditorSessionTest, ACopyThatCannotBeKeptAsideStopsTheCommandBeforeItRuns)
{
    Editor window;
    makeProject(window);
    window.session.CloseProject();
    // A plain file at this name prevents a folder for kept copies from being made there, so the
    // Delete below has nowhere to keep a.wav.
    std::ofstream(soundFolder() / ".held") << "not a folder";
    Editor again;
    ASSERT_TRUE(again.session.OpenProjectFile(projectFile()));
    again.remove("a.wav");
    // remove() answers the question with yes, so a sound that is still there means the step was
    // stopped, not declined.
    EXPECT_NE(again.indexOf("a.wav"), -1) << "not deleted";
    EXPECT_TRUE(fs::exists(soundFolder() / "a.wav"));
    ASSERT_FALSE(again.port.texts().empty());
    EXPECT_NE(again.port.texts().back().find("Undo"), std::string::npos);
    EXPECT_FALSE(again.session.history().canUndo());
}

TEST_F(EditorSessionTest, AFailedSaveTakesTheStepBack)
{
    Editor window;
    makeProject(window);
    // The project file's place taken by a folder: no save can replace it.
    fs::remove(projectFile());
    fs::create_directory(projectFile());
    window.remove("a.wav");
    // Both the row and its copy have to be in place after the failed step, and the history must
    // end where it did before, at the Load.
    EXPECT_NE(window.indexOf("a.wav"), -1);
    EXPECT_TRUE(fs::exists(soundFolder() / "a.wav"));
    EXPECT_EQ(window.session.history().undoLabel(), "Load") << "the Delete left no step";
    EXPECT_FALSE(window.port.texts().empty());
}

// ---- a sound folder swapped for another while the session works in it

TEST_F(EditorSessionTest, ASoundFolderSwappedMeanwhileIsNeverWrittenThrough)
{
    Editor window;
    makeProject(window);
    const fs::path outside = folder / "outside";
    fs::create_directory(outside);
    std::ofstream(outside / "keep.txt") << "mine";
    // a.wav is also the name of a project sound, so a step that followed the swapped path could
    // overwrite or delete this one.
    for (const char *name : {"a.wav", "d.wav"})
        std::ofstream(outside / name) << "outside " << name;
    std::vector<std::string> files;
    // Forty files stretch out the load and the steps after it, giving the swaps many places to
    // fall.
    for (int i = 0; i < 40; ++i) {
        files.push_back((folder / ("n" + std::to_string(i) + ".wav")).string());
        Text error;
        ASSERT_TRUE(SaveFile::writeWhole(files.back(), test::PcmWavBytes(kFormat, test::TonePadded(kFormat, 0, 50, 0, 0.1)), error));
    }
    std::atomic<bool> stop{false};
    // RENAME_EXCHANGE swaps the two names in one atomic step, so neither path goes missing during
    // a swap; only the folder behind it changes.
    std::thread swapper([&] {
        while (!stop)
            ::renameat2(AT_FDCWD, soundFolder().c_str(), AT_FDCWD, outside.c_str(), RENAME_EXCHANGE);
    });
    // Which of these steps succeed depends on timing, so their results are not checked, only what
    // the outside folder holds afterwards.
    window.load(files);
    window.empty();
    window.session.Undo();
    window.session.Redo();
    window.session.Undo();
    stop = true;
    // The names must stand still before the folders are examined, and the thread uses locals of
    // this test by reference, so it has to end before they do.
    swapper.join();
    // Whichever name it has now, the folder that was outside holds what it held.
    for (const fs::path &candidate : {outside, soundFolder()}) {
        // keep.txt marks the outside folder: after an odd number of swaps it is found under the
        // sound folder's name.
        if (!fs::exists(candidate / "keep.txt"))
            continue;
        EXPECT_EQ(test::NamesIn(candidate), (std::vector<std::string>{"a.wav", "d.wav", "keep.txt"}));
        // "outside a.wav" is 8 + 5 = 13 bytes, so another size means that something was written
        // over it.
        EXPECT_EQ(test::ReadFileBytes(candidate / "a.wav").size(), 13u);
    }
}

} // namespace
} // namespace vox
