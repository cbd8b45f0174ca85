/*
 * Runs the waveform panel and the trim and level tools through the editor window, on real WAV
 * files in a new project. Sounds are put on disk, entered in the workspace and selected in the
 * library list, because the commands act on the selected row. A worker fills the panel, so the
 * tests run the event loop until it has its sound or loudness. The tools open a modal dialog, so
 * its handler is registered with WhenShown before the command runs; where no dialog is expected,
 * port's messages are checked instead.
 */
#include "common/savefile.h"
#include "common/wavwriter.h"
#include "editor/audio/soundentry.h"
#include "editor/session/commandmap.h"
#include "editor/ui/csoundtooldlg.h"
#include "editor/ui/editmenu.h"
#include "editor/ui/soundlistview.h"
#include "editor/ui/waveformpanel.h"
#include "tests/soundtools/pcmfixture.h"
#include "tests/ui/windowfixture.h"

#include <cmath>
#include <fstream>

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

namespace vox::test {
namespace {

class SoundToolsTest : public WindowTest
{
protected:
    // A stereo 16-bit sound of 300 ms silence, 1 s of tone and 300 ms silence, selected in the library.
    std::filesystem::path addPaddedSound()
    {
        newProject();
        const PcmFormat format{16, false, 2, 16000};
        const std::string path = workspace.soundFilePath("hello.wav");
        Text error;
        EXPECT_TRUE(SaveFile::writeWhole(path, PcmWavBytes(format, TonePadded(format, 300, 1000, 300, 0.1, 1000)), error));
        CSound entry;
        EXPECT_TRUE(MakeSoundEntry(path, "hello.wav", entry, error)) << error;
        // The same entry goes into the library and equation 0, so that a test can see a tool
        // change both. As the workspace is filled directly, the library view has to be refreshed
        // before the new row can be selected.
        workspace.soundLibrary.addTail(entry);
        workspace.equations[0].addTail(entry);
        window->RefreshLibraryView();
        window->libraryView()->selectRow(0);
        return path;
    }

    std::vector<QRect> layout() const
    {
        return {window->libraryView()->geometry(), window->playlistView()->geometry(),
                window->progressBar()->geometry()};
    }
};

TEST_F(SoundToolsTest, TheWaveformPanelShowsTheSelectedSoundAndHiddenLeavesTheLayoutAlone)
{
    addPaddedSound();
    window->show();
    // The widgets' places are taken while the panel is hidden; showing it must change them and
    // hiding it must bring them back exactly.
    const std::vector<QRect> before = layout();
    EXPECT_FALSE(window->waveformPanel()->isVisible());
    EXPECT_FALSE(window->action(CommandId::ViewWaveform)->isChecked());

    window->runCommand(CommandId::ViewWaveform);
    QApplication::processEvents();
    EXPECT_TRUE(window->waveformPanel()->isVisible());
    EXPECT_TRUE(window->action(CommandId::ViewWaveform)->isChecked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->waveformPanel()->hasSound(); }));
    EXPECT_NEAR(window->waveformPanel()->measure().leadingMs(), 300, 1);
    EXPECT_NE(layout(), before);

    window->runCommand(CommandId::ViewWaveform);
    QApplication::processEvents();
    EXPECT_EQ(layout(), before);
}

// A worker reads the sound: the panel shows the sound selected last, whatever the order the
// answers come in, and why a copy cannot be read.
TEST_F(SoundToolsTest, TheWaveformPanelShowsTheNewestSelectionOnly)
{
    addPaddedSound();
    addWavSound("flat.wav", 700);
    // The temporary stream is closed at the end of this statement, so the text has replaced the
    // WAV data before the panel reads the file.
    std::ofstream(addWavSound("broken.wav", 10).path, std::ios::trunc) << "no sound";
    window->show();
    window->runCommand(CommandId::ViewWaveform);
    WaveformPanel *panel = window->waveformPanel();
    QSignalSpy pictures(panel, &WaveformPanel::pictureShown);
    // No events are processed between the two selections, so the picture of hello.wav is out of
    // date before it could be shown. A length of 700 ms, not 1600, and a single pictureShown say
    // that flat.wav alone was drawn.
    for (int row : {0, 1}) // hello.wav, then flat.wav at once
        window->libraryView()->selectRow(row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->hasLoudness(); }));
    EXPECT_EQ(panel->measure().lengthMs(), 700);
    EXPECT_EQ(pictures.count(), 1);

    // pictureShown is also sent for a file that cannot be read, so the test waits for the signal
    // and then finds no sound.
    window->libraryView()->selectRow(2);
    ASSERT_TRUE(pictures.wait(20000));
    EXPECT_FALSE(panel->hasSound());
}

// 23855 samples at 8000 Hz last 2981.875 ms: the list, the panel and the trim dialog all say
// 2981 ms, truncated as the library states lengths.
TEST_F(SoundToolsTest, TheListThePanelAndTheToolsStateOneLength)
{
    newProject();
    const std::string path = workspace.soundFilePath("odd.wav");
    Text error;
    // Samples 4000 to 19854 carry a tone and the 4000 at each end stay zero, half a second of
    // silence a side. Without it the trim would have nothing to cut and show no dialog to read the
    // length from.
    std::vector<double> samples(23855, 0.0);
    for (std::size_t at = 4000; at < samples.size() - 4000; ++at)
        samples[at] = 0.1 * std::sin(0.3 * static_cast<double>(at));
    ASSERT_TRUE(SaveFile::writeWhole(path, PcmWavBytes({16, false, 1, 8000}, samples), error)) << error;
    CSound entry;
    ASSERT_TRUE(MakeSoundEntry(path, "odd.wav", entry, error)) << error;
    workspace.soundLibrary.addTail(entry);
    window->RefreshLibraryView();
    window->libraryView()->selectRow(0);
    EXPECT_EQ(window->libraryView()->model()->index(0, 5).data().toString(), "2981 ms");

    window->runCommand(CommandId::ViewWaveform);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->waveformPanel()->hasSound(); }));
    EXPECT_TRUE(window->waveformPanel()->figuresText().contains(": 2981 ms,")) << window->waveformPanel()->figuresText().toStdString();

    QString dialogLength;
    WhenShown<CSoundToolDlg>([&](CSoundToolDlg &dialog) {
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            if (dialogLength.isEmpty() && label->text().endsWith(" ms"))
                dialogLength = label->text(); // the length before
        dialog.reject();
    });
    window->runCommand(CommandId::LibraryTrimSilence);
    EXPECT_EQ(dialogLength, "2981 ms");
}

TEST_F(SoundToolsTest, TrimShowsTheFiguresFirstAndIsOneStepToUndo)
{
    const std::filesystem::path path = addPaddedSound();
    const std::vector<std::uint8_t> original = ReadFileBytes(path);

    // Cancel changes nothing.
    WhenShown<CSoundToolDlg>([](CSoundToolDlg &dialog) { dialog.reject(); });
    window->runCommand(CommandId::LibraryTrimSilence);
    EXPECT_EQ(ReadFileBytes(path), original);

    QString length[2], saved;
    WhenShown<CSoundToolDlg>([&](CSoundToolDlg &dialog) {
        length[0] = dialog.figure(0, 0);
        length[1] = dialog.figure(0, 1);
        saved = dialog.bytesSavedText();
        dialog.accept();
    });
    window->runCommand(CommandId::LibraryTrimSilence);
    EXPECT_EQ(length[0], "1600 ms");
    EXPECT_EQ(length[1], "1020 ms");
    // The trim leaves the 1000 ms of tone and 20 ms of silence, so it takes 1600 - 1020 = 580 ms,
    // or 16000 * 0.58 = 9280 samples per channel. 9280 / 65 * 42 is 5996.3, so the text must be
    // 5996.
    EXPECT_EQ(saved, QString::number(std::llround(16000 * 0.58 / 65 * 42)));
    EXPECT_NE(ReadFileBytes(path), original);
    EXPECT_EQ(workspace.soundLibrary.entryAt(0)->lengthMs, 1020);
    EXPECT_EQ(workspace.equations[0].entryAt(0)->lengthMs, 1020);
    EXPECT_EQ(window->libraryView()->model()->index(0, 5).data().toString(), "1020 ms");

    // Kept to show that redo gives the very bytes of the first trim, not just the same length.
    const std::vector<std::uint8_t> trimmed = ReadFileBytes(path);
    EXPECT_EQ(window->editMenu()->undoAction()->text(), "&Undo Trim hello.wav");
    window->editMenu()->undoAction()->trigger();
    EXPECT_EQ(ReadFileBytes(path), original);
    EXPECT_EQ(workspace.soundLibrary.entryAt(0)->lengthMs, 1600);
    EXPECT_EQ(window->libraryView()->model()->index(0, 5).data().toString(), "1600 ms");
    window->editMenu()->redoAction()->trigger();
    EXPECT_EQ(ReadFileBytes(path), trimmed);
    EXPECT_EQ(workspace.equations[0].entryAt(0)->lengthMs, 1020);
    EXPECT_TRUE(port.messages.empty());
}

// A sound the tool leaves as it is gets no dialog but a message that says why.
TEST_F(SoundToolsTest, LevelReachesTheTargetAndASoundLeftAsItIsIsSaidWhy)
{
    const std::filesystem::path path = addPaddedSound();
    QString loudness;
    WhenShown<CSoundToolDlg>([&](CSoundToolDlg &dialog) {
        loudness = dialog.figure(2, 1);
        dialog.accept();
    });
    window->runCommand(CommandId::LibraryLevelLoudness);
    EXPECT_EQ(loudness, "-16.0 LUFS");
    const std::vector<std::uint8_t> levelled = ReadFileBytes(path);
    window->runCommand(CommandId::LibraryLevelLoudness); // at the target already: no dialog
    EXPECT_EQ(ReadFileBytes(path), levelled);

    WhenShown<CSoundToolDlg>([](CSoundToolDlg &dialog) { dialog.accept(); });
    window->runCommand(CommandId::LibraryTrimSilence);
    window->runCommand(CommandId::LibraryTrimSilence); // nothing left to trim

    const CSound quiet = addWavSound("quiet.wav", 500);
    Text error;
    // 4000 zero samples at 8000 Hz last the same 500 ms the sound was added with, so its entry's
    // length still holds.
    ASSERT_TRUE(WavWriter::Write(quiet.path, 8000, std::vector<std::int16_t>(4000, 0), error)) << error;
    window->libraryView()->selectRow(1);
    window->runCommand(CommandId::LibraryTrimSilence);
    // One message for each of the three runs without a dialog, in the order they ran; the two
    // accepted dialogs add none. ASSERT ends the test on a wrong count, before the messages are
    // indexed.
    ASSERT_EQ(port.messages.size(), 3u);
    EXPECT_EQ(port.messages[0].text, "hello.wav is already within 0.1 LU of -16.0 LUFS: it is left as it is.");
    EXPECT_EQ(port.messages[1].text, "hello.wav has no silence to trim.");
    EXPECT_EQ(port.messages[2].text, "quiet.wav is silent throughout: a trim would leave nothing of it.");
}

} // namespace
} // namespace vox::test
