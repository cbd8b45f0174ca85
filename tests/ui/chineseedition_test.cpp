// The Chinese edition: the real window and dialogs with the built translations loaded.

#include "common/fileerrortext.h"
#include "common/inputfile.h"
#include "common/programfolder.h"
#include "editor/project/programtexts.h"
#include "editor/project/coptions.h"
#include "editor/project/listrows.h"
#include "editor/ui/caddsilencedlg.h"
#include "editor/ui/cconfirmdlg.h"
#include "editor/ui/cequationsetupdlg.h"
#include "editor/ui/ckeysetupdlg.h"
#include "editor/ui/coptionsdlg.h"
#include "editor/ui/coretexts.h"
#include "editor/ui/csamplingdlg.h"
#include "editor/ui/csoundlibrarydlg.h"
#include "editor/ui/editiontranslations.h"
#include "editor/ui/editorport.h"
#include "editor/ui/soundlistview.h"
#include "tests/image/compilefixture.h"
#include "editor/ui/recentprojectsmenu.h"
#include "tests/ui/windowfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolBar>

#include <cerrno>
#include <regex>

namespace vox::test {
namespace {

// What is left of a text that should read as Chinese once the accelerator "(&F)", the shortcut
// after the tab and the names that stay as they are (products, file formats, units) are taken out.
std::string EnglishLeft(const QString &text)
{
    // For example, "新建工程(&N)\tF2" loses "(&N)" and then everything from the tab on, which leaves
    // only Chinese. A file filter such as "*.wav" goes as a whole, but a plain file name such as
    // "a.wav" does not match and stays.
    static const std::regex kept(R"(\(&.\)|\t.*|VoxBuilder|RK4500 SpeechKit V1\.0|BIN|WAV|MP3|WMA|DAC|PWM|Hz|)"
                                 R"(\*\.\w+|\dx\d)");
    const std::string rest = std::regex_replace(text.toStdString(), kept, "");
    // The search sees UTF-8 bytes. Those of a Chinese character all lie above the ASCII range, so
    // they cannot be taken for letters. The whole remainder is returned, not just the letter
    // found, so that a failure shows its surroundings.
    return std::regex_search(rest, std::regex("[A-Za-z]")) ? rest : "";
}

// An empty text needs its own check, since EnglishLeft finds nothing in it and would let it pass.
// Both checks are EXPECTs, so one run lists every text that is still English.
void ExpectChinese(const QString &text, const std::string &where)
{
    EXPECT_FALSE(text.isEmpty()) << where;
    EXPECT_EQ(EnglishLeft(text), "") << where << ": " << text.toStdString();
}

void ExpectMenuChinese(QMenu *menu)
{
    if (!menu->title().isEmpty()) // the lists' context menus have none
        ExpectChinese(menu->title(), "menu");
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // Checked before the submenu is looked at, so the recent projects entry itself must be
        // Chinese even though its items are skipped. Other submenus are walked to any depth by the
        // recursion.
        ExpectChinese(action->text(), "menu item");
        // The recent projects' items are the projects' paths.
        if (action->menu() && !qobject_cast<RecentProjectsMenu *>(action->menu()))
            ExpectMenuChinese(action->menu());
    }
}

// Every text a dialog shows: its title, labels, buttons, group boxes and list items.
void ExpectDialogChinese(QWidget &dialog)
{
    // The class name only labels failures, to tell which dialog a text belongs to.
    const std::string name = dialog.metaObject()->className();
    ExpectChinese(dialog.windowTitle(), name);
    for (QLabel *label : dialog.findChildren<QLabel *>())
        ExpectChinese(label->text(), name + " label");
    // findChildren also returns buttons that Qt makes for itself, such as the corner button of a
    // table view. They have no text and would fail the check for empty texts, so only the three
    // kinds that carry a label are tested.
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        if (qobject_cast<QPushButton *>(button) || qobject_cast<QCheckBox *>(button)
            || qobject_cast<QRadioButton *>(button))
            ExpectChinese(button->text(), name + " button");
    for (QGroupBox *group : dialog.findChildren<QGroupBox *>())
        ExpectChinese(group->title(), name + " group");
    for (QComboBox *list : dialog.findChildren<QComboBox *>())
        for (int item = 0; item < list->count(); ++item)
            if (!list->itemText(item).front().isDigit())
                ExpectChinese(list->itemText(item), name + " list");
}

// Loads the built translations and opens the window in the Chinese edition before each test body.
// Tests here that must not depend on the translations use WindowTest directly.
class ChineseEditionTest : public WindowTest
{
protected:
    ChineseEditionTest()
    {
        QString error;
        // EXPECT and not ASSERT, because googletest's ASSERT returns from the function, which a
        // constructor does not allow. The translations go in before the window is made, so that
        // texts set while it is built are already Chinese.
        EXPECT_TRUE(translations.install(Edition::Chinese, ProgramFolder(), error)) << error.toStdString();
        makeWindow(Edition::Chinese);
    }

    EditionTranslations translations;
};

TEST_F(ChineseEditionTest, MenusListsLabelsAndStatusBarAreChinese)
{
    newProject();
    addSound("a.wav");
    // Gives the playlist two rows, the sound in row 0 and 2000 ms of silence in row 1; the exact
    // checks below rely on this order.
    workspace.equations[0].addTail(*workspace.soundLibrary.entryAt(0));
    workspace.equations[0].addTail(CSound::Silence(2000));
    // The equation was changed in the workspace directly, so the views are told to read it again.
    window->RefreshLibraryView();
    window->RefreshPlaylistView();

    const QList<QAction *> menus = window->menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    // ExpectChinese only notices leftover Latin letters, so a wrong Chinese text would pass it.
    // Exact texts like these pin down the translation itself.
    EXPECT_EQ(menus.front()->text(), "文件(&F)");
    EXPECT_EQ(window->action(CommandId::NewProject)->text(), "新建工程(&N)\tF2");
    for (QAction *menu : menus)
        ExpectMenuChinese(menu->menu());
    ExpectMenuChinese(window->libraryView()->contextMenu());
    ExpectMenuChinese(window->playlistView()->contextMenu());

    for (SoundListView *list : {window->libraryView(), window->playlistView()}) {
        for (int column = 0; column < list->model()->columnCount(); ++column)
            ExpectChinese(list->model()->headerData(column, Qt::Horizontal).toString(), "column");
        // Column 0 is left out of the check. Among the others, file names and sample rates are
        // data and are skipped by their endings.
        for (int row = 0; row < list->model()->rowCount(); ++row)
            for (int column = 1; column < list->model()->columnCount(); ++column) {
                const QString cell = list->model()->index(row, column).data().toString();
                if (!cell.endsWith(".wav") && !cell.endsWith(" Hz"))
                    ExpectChinese(cell, "cell");
            }
    }
    EXPECT_EQ(window->playlistView()->model()->index(1, 1).data().toString(), "静音");
    // The 2000 ms put in above are shown as whole seconds.
    EXPECT_EQ(window->playlistView()->model()->index(1, 2).data().toString(), "2 秒");
    for (QLabel *label : window->centralWidget()->findChildren<QLabel *>())
        ExpectChinese(label->text(), "label");
    EXPECT_EQ(window->statusPane(0)->text(), "总计 1000 毫秒");
    ExpectChinese(window->statusPane(1)->text(), "status");
    // The name is read from the button widget, not from its action, since that is what a screen
    // reader is given. Separators have no such name and are passed over.
    for (QAction *button : window->toolBar()->actions())
        if (!button->isSeparator())
            ExpectChinese(window->toolBar()->widgetForAction(button)->accessibleName(), "toolbar");
}

TEST_F(ChineseEditionTest, EveryMenuItemHasAnUnderlinedLetterOfItsOwnInItsMenu)
{
    newProject();
    ExpectUniqueMnemonicsInEveryMenu(*window);
}

TEST_F(ChineseEditionTest, DialogsAreChinese)
{
    newProject();
    for (CommandId command : {CommandId::Options, CommandId::KeySetup, CommandId::EquationSetup}) {
        // The handler is set up before the command runs, because a modal dialog keeps runCommand
        // from returning until it is closed. Rejecting it ends that wait and takes over none of
        // the dialog's values.
        WhenShown<QDialog>([](QDialog &dialog) {
            ExpectDialogChinese(dialog);
            dialog.reject();
        });
        window->runCommand(command);
    }

    // The fixture's own port answers from queues and opens no dialog, so a real EditorPort is
    // needed to bring these up.
    EditorPort qtPort(window.get());
    WhenShown<CAddSilenceDlg>([](CAddSilenceDlg &dialog) {
        ExpectDialogChinese(dialog);
        dialog.reject();
    });
    qtPort.chooseSilence(0);
    WhenShown<CSamplingDlg>([](CSamplingDlg &dialog) {
        ExpectDialogChinese(dialog);
        dialog.reject();
    });
    qtPort.chooseRate({8000, 16000});
    WhenShown<CConfirmDlg>([](CConfirmDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "确认？");
        ExpectDialogChinese(dialog);
        dialog.reject();
    });
    qtPort.confirm(VOX_TEXT("CoreTexts", "Confirm ?"), VOX_TEXT("CoreTexts", "Confirm Delete ?"));
    WhenShown<CSoundLibraryDlg>([](CSoundLibraryDlg &dialog) {
        ExpectDialogChinese(dialog);
        QHeaderView *header = dialog.list()->horizontalHeader();
        for (int column = 0; column < header->count(); ++column)
            ExpectChinese(header->model()->headerData(column, Qt::Horizontal).toString(), "picker column");
        EXPECT_EQ(dialog.list()->model()->index(0, 4).data().toString(), "单声道");
        dialog.reject();
    });
    // The sound must be in the library before the next call: LibraryRows takes its rows from
    // there, and the handler above reads row 0.
    addSound("a.wav");
    qtPort.pickFromTable(VOX_TEXT("CoreTexts", "Sound Library"), LibraryPickerColumns(), LibraryRows(workspace.soundLibrary));
}

// The port shows the core's messages, built with paths, numbers and reasons inside, in Chinese;
// the system's own reason stays as the system gives it.
TEST_F(ChineseEditionTest, ThePortShowsTheCoresMessagesInChinese)
{
    struct Case
    {
        Text caption;
        Text text;
        std::string shownCaption;
        std::string shownText;
    };
    // The cases go from a plain text to texts inside texts. In the last one, 3 fills %1 and a
    // second message fills %2, whose own %1 is the name of control mode 0. All three layers must
    // come out in Chinese. The program's title, by contrast, must stay as it is.
    const Case cases[] = {
        {VOX_TEXT("CoreTexts", "Confirm ?"), VOX_TEXT("CoreTexts", "Sound Library full!"), "确认？", "声音库已满！"},
        {kProgramTitle, VOX_TEXT("CoreTexts", "Could not start \"%1\".").arg("/opt/vox/manual/index.html"),
         "RK4500 SpeechKit V1.0", "无法启动“/opt/vox/manual/index.html”。"},
        {VOX_TEXT("CoreTexts", "Error"),
         VOX_TEXT("CoreTexts", "%1 No image was written.")
             .arg(FileErrorText(VOX_TEXT("CoreTexts", "Cannot delete"), "/p/code.bin", EISDIR)),
         "错误", "无法删除“/p/code.bin”：Is a directory。未写入映像文件。"},
        {Text::verbatim("VoxBuilder"),
         VOX_TEXT("CoreTexts", "Key %1 plays nothing: %2")
             .arg(3)
             .arg(VOX_TEXT("CoreTexts", "the key table of %1 has no entry for it.").arg(ControlModeName(0))),
         "VoxBuilder", "按键 3 不播放任何内容：单线模式的按键表中没有它的条目。"},
    };
    EditorPort qtPort(window.get());
    for (const Case &c : cases) {
        // Fresh strings for each case: if no box appears, they stay empty and the comparison
        // fails, where values left from the case before could hide it.
        std::string caption, text;
        WhenShown<QMessageBox>([&](QMessageBox &box) {
            caption = box.windowTitle().toStdString();
            // The texts are copied while the box is open, and compared after showMessage has
            // returned.
            text = box.text().toStdString();
            EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "确定");
            box.accept();
        });
        qtPort.showMessage(c.caption, c.text, MessageIcon::Warning);
        EXPECT_EQ(caption, c.shownCaption);
        EXPECT_EQ(text, c.shownText);
    }
}

// A file name that reads like a text of the program stays as it is, and the reason inside the
// message (a text of its own) is translated: what the reader of a missing file reports.
TEST_F(ChineseEditionTest, AFileNameStaysAsItIsAndTheReasonInsideIsTranslated)
{
    // The name ends like a duration, a kind of text the program does translate, as "2 秒" in the
    // playlist shows. The file is never made, so opening it must fail.
    const std::filesystem::path missing = folder / "take 10 s";
    InputFile file;
    ASSERT_FALSE(file.open(missing));
    // The English form is checked first, to show that the path and the reason are both parts of
    // one message. The box must then translate the frame and the reason and leave the path between
    // them alone.
    EXPECT_EQ(file.errorString().english(), "Cannot read " + missing.string() + ": not found");
    EditorPort qtPort(window.get());
    std::string text;
    WhenShown<QMessageBox>([&](QMessageBox &box) {
        text = box.text().toStdString();
        box.accept();
    });
    qtPort.showMessage(kProgramTitle, file.errorString(), MessageIcon::Error);
    EXPECT_EQ(text, "无法读取 " + missing.string() + "：未找到");
}

// The messages real commands send read as Chinese once the port translates them.
TEST_F(ChineseEditionTest, CommandMessagesTranslateWhole)
{
    const std::filesystem::path damaged = folder / "damaged.vxproj";
    // Three bytes are too few for a project; the message expected below puts the end of the file
    // at byte 2.
    WriteFile(damaged, {1, 2, 3});
    // The scripted port takes this as the file dialog's answer, so it must be queued before the
    // command; with an empty queue the dialog counts as cancelled.
    port.openAnswers.push_back(FileChoice::chosen({damaged.string()}));
    window->runCommand(CommandId::OpenProject);

    newProject();
    // A 2M flash holds 2 megabits, or 262144 bytes. The image is expected to take 524288 bytes,
    // which is exactly 4 megabits, hence the advice to choose 4M.
    workspace.flashSizeIndex = 5; // "2M"
    addSound("big.wav", 300000);
    // The spy is connected before the command starts, so the signal cannot be missed.
    QSignalSpy finished(window.get(), &CVoxBuilderDlg::compileFinished);
    window->runCommand(CommandId::Compile);
    // Waiting runs the event loop until the compile reports its end. The later commands must not
    // start before that, as the messages are compared in order.
    ASSERT_TRUE(finished.wait(10000));

    launcher.startsSucceed = false;
    window->runCommand(CommandId::DownloadData);
    // Without a queued yes, confirm answers false and the library would not be emptied.
    port.confirmAnswers = {true};
    window->runCommand(CommandId::LibraryEmpty);

    std::vector<std::string> shown;
    // The recorded caption and text are English, so the translation starts from source, the
    // message as it was sent.
    for (const ScriptedPort::Message &message : port.messages)
        shown.push_back(CoreText(message.source).toStdString());
    const std::string quickBurner = (programFolder() / "Quick_Burner" / "quickburner").string();
    // Comparing the whole list also catches a message that is missing, extra or out of order. The
    // question before emptying the library is not in it, because the scripted confirm records
    // nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "无法读取工程文件：" + damaged.string() + "\n文件在 CKey 记录之前就结束了（位于第 2 字节）",
                         "BIN 文件已保存！\n大小：524288 字节",
                         "BIN 文件超出闪存容量！请选择 4M 闪存",
                         "无法启动“" + quickBurner + "”。",
                         "声音库已清空",
                     }));
}

// Runs through both editions with both language commands. Choosing the running edition must do
// nothing, while choosing the other must save the project, start the program again with the
// language and the project's path, and close this window.
TEST_F(WindowTest, EachEditionSwitchesOnlyToTheOtherOneSavingFirst)
{
    struct Case
    {
        Edition running;
        CommandId command;
        std::vector<std::string> startedWith; // before the project's path; empty: nothing starts and the window stays
    };
    const Case cases[] = {
        {Edition::English, CommandId::English, {}},
        {Edition::English, CommandId::Chinese, {"--language", "zh_CN"}},
        {Edition::Chinese, CommandId::Chinese, {}},
        {Edition::Chinese, CommandId::English, {"--language", "en"}},
    };
    newProject();
    for (const Case &c : cases) {
        // Every case gets its own window, since a switch that succeeds closes the one it was made
        // from.
        makeWindow(c.running);
        launcher.started.clear();
        // With the file removed first, finding it afterwards proves that the command saved the
        // project, and its absence that a command without effect wrote nothing.
        std::filesystem::remove(workspace.projectFilePath);
        window->runCommand(c.command);
        EXPECT_EQ(window->isVisible(), c.startedWith.empty()) << static_cast<int>(c.command);
        EXPECT_EQ(std::filesystem::exists(workspace.projectFilePath), !c.startedWith.empty());
        if (c.startedWith.empty()) {
            EXPECT_TRUE(launcher.started.empty());
            continue;
        }
        ASSERT_EQ(launcher.started.size(), 1u);
        EXPECT_EQ(launcher.started[0].program, services.programPath);
        // From English to Chinese, for example, the arguments are "--language", "zh_CN" and then
        // the project's path.
        std::vector<std::string> expected = c.startedWith;
        expected.push_back(workspace.projectFilePath); // the new edition opens the saved project
        EXPECT_EQ(launcher.started[0].arguments, expected);
    }
}

// A switch whose new edition does not start keeps this one running and says why.
TEST_F(WindowTest, AnEditionThatDoesNotStartKeepsTheWindowWithAReason)
{
    newProject();
    makeWindow(Edition::English);
    // The launcher still records the attempt, so one start is expected below although it fails.
    launcher.startsSucceed = false;
    window->runCommand(CommandId::Chinese);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(launcher.started.size(), 1u);
    ASSERT_EQ(port.messages.size(), 1u);
    // The scripted port keeps the English form of a message, so this comparison needs no
    // translations.
    EXPECT_EQ(port.messages[0].text, "Could not start \"" + services.programPath.string() + "\".");
}

} // namespace
} // namespace vox::test
