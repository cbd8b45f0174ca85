/*
 * Drives the setup and picker dialogs through their own widgets and checks what reaches the
 * workspace or the caller. The first tests open a dialog with a window command: a handler is
 * registered with WhenShown, the command is run, the handler answers the dialog, and the workspace
 * is read afterwards. The later tests build a dialog, or call the function that shows it, without
 * the main window, and compare the returned value. Where no WhenShown handler is used, a
 * zero-delay timer set beforehand gives the answer once the dialog's event loop runs. Each handler
 * has to close its dialog, or the call that opened it would not return.
 */
#include "editor/project/listrows.h"
#include "editor/project/playlistcommands.h"
#include "editor/ui/caddsilencedlg.h"
#include "editor/ui/cconfirmdlg.h"
#include "editor/ui/cequationsetupdlg.h"
#include "editor/ui/ckeysetupdlg.h"
#include "editor/ui/coptionsdlg.h"
#include "editor/ui/csamplingdlg.h"
#include "editor/ui/csoundlibrarydlg.h"
#include "editor/ui/editorport.h"
#include "editor/ui/soundlistview.h"
#include "tests/ui/windowfixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>


namespace vox::test {
namespace {

// Searches the dialog's whole widget tree for an exact match of the text, so a mnemonic ampersand
// would count as part of it. The result is null when no button matches, and the callers click it
// unchecked: a renamed button crashes the test instead of failing an expectation.
QPushButton *buttonNamed(QWidget &dialog, const QString &text)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Setting the index from code does not make a combo box emit activated, which Qt reserves for a
// choice by the user. The signal is therefore emitted by hand, after the index is set, so that a
// slot reading the list sees the new position.
void chooseKeyFunction(CKeySetupDlg &dialog, int key, int position)
{
    QComboBox *list = dialog.keyList(key);
    list->setCurrentIndex(position);
    emit list->activated(position);
}

TEST_F(WindowTest, KeySetupKeepsChoicesUnlessCancelled)
{
    newProject();
    WhenShown<CKeySetupDlg>([](CKeySetupDlg &dialog) {
        EXPECT_TRUE(dialog.keyList(1)->isEnabled());
        // Lists are numbered from 0, so 10 is the eleventh key, the first one outside this mode.
        EXPECT_FALSE(dialog.keyList(10)->isEnabled()); // key mode edits keys 1 to 10
        EXPECT_FALSE(dialog.findChild<QPushButton *>("defaultButton")->isVisible());
        chooseKeyFunction(dialog, 1, 14); // "Stop" for key 2
        // Escape closes this dialog and keeps the choice; the Cancel button in the second round is
        // what drops it.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    window->runCommand(CommandId::KeySetup);
    EXPECT_EQ(workspace.keys.keyFunction[1], 14);

    // The second round starts from the stored 14, picks 3 and cancels. A 3 afterwards would mean
    // that the dialog writes to the workspace before it is closed.
    WhenShown<CKeySetupDlg>([](CKeySetupDlg &dialog) {
        chooseKeyFunction(dialog, 1, 3);
        buttonNamed(dialog, "Cancel")->click();
    });
    window->runCommand(CommandId::KeySetup);
    EXPECT_EQ(workspace.keys.keyFunction[1], 14);
}

TEST_F(WindowTest, KeySetupInThreeLineModeShowsNoFunctionButKeepsTheRecord)
{
    newProject();
    window->runCommand(CommandId::ModeThreeLines);
    WhenShown<CKeySetupDlg>([](CKeySetupDlg &dialog) {
        EXPECT_EQ(dialog.keyList(0)->currentText(), "No Function");
        EXPECT_FALSE(dialog.keyList(0)->isEnabled());
        buttonNamed(dialog, "OK")->click();
    });
    window->runCommand(CommandId::KeySetup);
    // The whole array is compared with the default record, so OK must not write the displayed "No
    // Function" back into the workspace.
    EXPECT_EQ(workspace.keys.keyFunction, CKey::AllEdgeRetrigger().keyFunction);
}

TEST_F(WindowTest, EquationSetupChecksEveryChangeAndKeepsItUnlessCancelled)
{
    newProject();
    WhenShown<CEquationSetupDlg>([this](CEquationSetupDlg &dialog) {
        QLineEdit *key3 = dialog.field(2);
        // Selecting the old text makes the typed digits replace it instead of joining it.
        key3->selectAll();
        // The keys arrive one at a time, so the field is checked at "2", "22" and "220". The
        // single message expected below shows that the first two were accepted, and the refused
        // third one puts the field back to "0".
        QTest::keyClicks(key3, "220"); // "22" passes, "220" does not
        EXPECT_EQ(key3->text(), "0");
        EXPECT_EQ(port.texts(), std::vector<std::string>{"Error"});
        key3->selectAll();
        QTest::keyClicks(key3, "12");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    window->runCommand(CommandId::EquationSetup);
    EXPECT_EQ(workspace.keyEquations.equationNumber[2], 12);

    WhenShown<CEquationSetupDlg>([](CEquationSetupDlg &dialog) {
        EXPECT_EQ(dialog.field(2)->text(), "12");
        dialog.field(2)->clear();
        // Clearing a line edit from code does not emit textEdited, so the signal a user's deletion
        // would send is emitted here.
        emit dialog.field(2)->textEdited(QString());
        buttonNamed(dialog, "Cancel")->click();
    });
    window->runCommand(CommandId::EquationSetup);
    // Cancel drops the cleared field, and the 12 kept by Escape in the first round is still there.
    EXPECT_EQ(workspace.keyEquations.equationNumber[2], 12);
}

TEST_F(WindowTest, OptionsCancelOrEscapeLeavesTheOptionsAsTheyWere)
{
    newProject();
    // A copy taken before either round, so both ways of leaving are measured against the same
    // values.
    const COptions before = workspace.options;
    // Escape discards the changes here, unlike in the key and equation setups, so it goes through
    // the same checks as Cancel.
    for (bool escape : {false, true}) {
        WhenShown<COptionsDlg>([escape](COptionsDlg &dialog) {
            EXPECT_FALSE(dialog.controlModes()->button(5)->isVisible()); // "Extended Mode"
            EXPECT_FALSE(dialog.backgroundMusic()->isVisible());
            dialog.externalMode()->click();
            dialog.controlModes()->button(0)->click();
            dialog.soundOutputs()->button(1)->click();
            dialog.pullHighResistor()->click();
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                buttonNamed(dialog, "Cancel")->click();
        });
        window->runCommand(CommandId::Options);
        EXPECT_EQ(workspace.options.controlMode, before.controlMode);
        EXPECT_EQ(workspace.options.externalMode, before.externalMode);
        EXPECT_EQ(workspace.options.soundOutput, before.soundOutput);
        EXPECT_EQ(workspace.options.pullHighResistor, before.pullHighResistor);
    }
}

TEST_F(WindowTest, OptionsOkInMatrixModeClearsBackgroundMusic)
{
    newProject();
    // Mode and music are put straight into the record, a pair the dialog does not offer: it opens
    // with the music box unchecked and greyed, and OK then stores 0 for it.
    workspace.options.controlMode = 3;
    workspace.options.backgroundMusic = 1;
    WhenShown<COptionsDlg>([](COptionsDlg &dialog) {
        EXPECT_TRUE(dialog.controlModes()->button(3)->isChecked());
        EXPECT_FALSE(dialog.backgroundMusic()->isChecked());
        EXPECT_FALSE(dialog.backgroundMusic()->isEnabled());
        dialog.busyModes()->button(0)->click(); // "High"
        buttonNamed(dialog, "OK")->click();
    });
    window->runCommand(CommandId::Options);
    EXPECT_EQ(workspace.options.backgroundMusic, 0);
    EXPECT_EQ(workspace.options.busyMode, 0);
    EXPECT_TRUE(port.messages.empty());
}

TEST(SamplingDialog, ListsTheRatesAndAnEmptyLineThatCancels)
{
    // Three rates give four rows, the last one being the extra row that stands for no choice.
    CSamplingDlg dialog({4000, 6000, 8000});
    QListWidget *list = dialog.list();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(2)->text(), "8000");
    EXPECT_EQ(list->item(3)->text(), "");
    EXPECT_EQ(list->currentRow(), -1);

    // The timer is set before chooseRate because that call blocks. Row 1 is the second rate, 6000.
    // The same dialog object is then shown twice more, so it must be usable again after it closes.
    QTimer::singleShot(0, &dialog, [list] { emit list->itemDoubleClicked(list->item(1)); });
    EXPECT_EQ(dialog.chooseRate(), 6000);
    QTimer::singleShot(0, &dialog, [list] { emit list->itemDoubleClicked(list->item(3)); });
    EXPECT_EQ(dialog.chooseRate(), std::nullopt);
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Return); });
    EXPECT_EQ(dialog.chooseRate(), std::nullopt);
}

TEST(ConfirmDialog, OnlyOkConfirms)
{
    EditorPort port;
    struct Case
    {
        std::function<void(CConfirmDlg &)> answer;
        bool confirmed;
    };
    // Four ways to leave the dialog, of which the OK button alone gives true; closing the window
    // counts as a refusal.
    const Case cases[] = {
        {[](CConfirmDlg &dialog) { buttonNamed(dialog, "OK")->click(); }, true},
        {[](CConfirmDlg &dialog) { buttonNamed(dialog, "Cancel")->click(); }, false},
        {[](CConfirmDlg &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, false},
        {[](CConfirmDlg &dialog) { dialog.close(); }, false},
    };
    for (const Case &c : cases) {
        QString title;
        QString text;
        // Title and text are copied out before the answer closes the dialog, since it cannot be
        // inspected after confirm returns.
        WhenShown<CConfirmDlg>([&](CConfirmDlg &dialog) {
            title = dialog.windowTitle();
            text = dialog.findChild<QLabel *>()->text();
            c.answer(dialog);
        });
        EXPECT_EQ(port.confirm(Text::verbatim("Confirm ?"), Text::verbatim("Confirm Delete ?")), c.confirmed);
        EXPECT_EQ(title, "Confirm ?");
        EXPECT_EQ(text, "Confirm Delete ?");
    }
}

TEST(SoundLibraryPicker, OkOrADoubleClickPicksTheSelectedRowAndOkWithoutOneCancels)
{
    // The rows come from these entries alone; no WAV files are written for the names.
    CSoundList library;
    for (const char *name : {"a.wav", "b.wav", "c.wav"}) {
        CSound sound;
        sound.kind = CSound::kSoundFile;
        sound.name = name;
        library.addTail(sound);
    }
    EditorPort port;
    struct Case
    {
        std::function<void(CSoundLibraryDlg &)> answer;
        // The row in the library, counted from 0, or nothing when the dialog is cancelled or no
        // row is selected.
        std::optional<int> picked;
    };
    const Case cases[] = {
        {[](CSoundLibraryDlg &dialog) { buttonNamed(dialog, "OK")->click(); }, std::nullopt},
        {[](CSoundLibraryDlg &dialog) {
             dialog.list()->selectRow(1);
             buttonNamed(dialog, "OK")->click();
         },
         1},
        {[](CSoundLibraryDlg &dialog) {
             SoundListView *list = dialog.list();
             // Mouse positions are relative to the viewport, which is also the widget that
             // receives the events. A double click is sent as Qt delivers one, with a plain click
             // on the same spot first.
             const QPoint row = list->visualRect(list->model()->index(2, 1)).center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
         },
         2},
        {[](CSoundLibraryDlg &dialog) {
             dialog.list()->selectRow(1);
             buttonNamed(dialog, "Cancel")->click();
         },
         std::nullopt},
    };
    for (const Case &c : cases) {
        WhenShown<CSoundLibraryDlg>([&](CSoundLibraryDlg &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Sound Library");
            const QAbstractItemModel *rows = dialog.list()->model();
            EXPECT_EQ(rows->rowCount(), 3);
            EXPECT_EQ(rows->columnCount(), 6);
            // The first column counts from 1 and is padded to three digits, so row 2 shows "003".
            EXPECT_EQ(rows->index(2, 0).data().toString(), "003");
            EXPECT_EQ(rows->headerData(5, Qt::Horizontal).toString(), "Time");
            EXPECT_EQ(dialog.list()->contextMenu(), nullptr);
            c.answer(dialog);
        });
        EXPECT_EQ(PlaylistCommands::PickLibrarySound(library, port), c.picked);
    }
}

TEST(AddSilenceDialog, OkChecksTheRangeOfItsUnitAndStaysOpenWithAMessage)
{
    struct Case
    {
        const char *text;
        int unit; // 0 "10ms", 1 "s"
        // Passed to the dialog's constructor. With 256 even the valid entry "5" is refused as
        // "Playlist full!".
        int playlistUnits;
        std::optional<int> durationMs;
        const char *message;
    };
    // 25 in units of 10 ms is 250 ms, and 3 s is 3000 ms. Blanks and a trailing letter around the
    // number are accepted, a leading letter is not. 256 is one past the 10 ms limit, and 300 fails
    // in seconds because the limit there is 10.
    const Case cases[] = {
        {"25", 0, 0, 250, ""},          {" 3 s", 1, 0, 3000, ""},
        {"256", 0, 0, {}, "Out of range! (1 - 255)"}, {"x5", 0, 0, {}, "Out of range! (1 - 255)"},
        {"300", 1, 0, {}, "Out of range! (1 - 10)"},  {"0", 1, 0, {}, "Out of range! (1 - 10)"},
        {"5", 0, 256, {}, "Playlist full!"},
    };
    for (const Case &c : cases) {
        ScriptedPort messages;
        CAddSilenceDlg dialog(c.playlistUnits, messages);
        bool stayedOpen = false;
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_EQ(dialog.windowTitle(), "Add Silence");
            EXPECT_EQ(dialog.unit()->currentText(), "10ms");
            dialog.edit()->setText(c.text);
            dialog.unit()->setCurrentIndex(c.unit);
            buttonNamed(dialog, "OK")->click();
            // An accepted dialog is hidden at once, so still being visible after OK means that the
            // entry was refused.
            stayedOpen = dialog.isVisible();
            // A refused dialog has to be cancelled here, or chooseDuration would wait forever.
            if (stayedOpen)
                buttonNamed(dialog, "Cancel")->click();
        });
        EXPECT_EQ(dialog.chooseDuration(), c.durationMs) << c.text;
        // The dialog stays open exactly in the cases that return no duration.
        EXPECT_EQ(stayedOpen, !c.durationMs.has_value()) << c.text;
        if (*c.message) {
            ASSERT_EQ(messages.messages.size(), 1u) << c.text;
            EXPECT_EQ(messages.messages[0].caption, "VoxBuilder");
            EXPECT_EQ(messages.messages[0].text, c.message);
        } else {
            EXPECT_TRUE(messages.messages.empty()) << c.text;
        }
    }
}

} // namespace
} // namespace vox::test
