/*
 * Puts the program's messages, questions and file choices before the user as Qt dialogs, and hands
 * the answers back as plain strings and numbers. Messages may come from any thread and pass
 * through one queue to showBox(); the questions open their dialogs directly and block in a nested
 * event loop until answered. A cancelled dialog comes back as an empty optional, a cancelled
 * FileChoice or, for a yes-or-no question, false.
 */
#include "common/qt/qtuserport.h"

#include "common/qt/filefilter.h"
#include "common/qt/folderchoicefiledialog.h"
#include "common/qt/translatedtext.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <utility>

namespace vox {
namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    // Without a default case, a compiler that checks enum switches can point out an icon added
    // later.
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

bool onWindowThread()
{
    return QThread::currentThread() == qApp->thread();
}

// "*.bin", ".bin" and "bin" all name the suffix "bin".
QString suffixOf(const std::string &defaultExtension)
{
    QString suffix = QString::fromStdString(defaultExtension);
    if (suffix.startsWith("*."))
        suffix.remove(0, 2);
    else if (suffix.startsWith('.'))
        suffix.remove(0, 1);
    return suffix;
}

} // namespace

QtUserPort::QtUserPort(QWidget *parent)
    : m_parent(parent)
    , m_messages([this](const WindowMessageSink::Message &message) { showBox(message); })
{
}

QString QtUserPort::shown(const Text &text) const
{
    // Message boxes get plain line feeds instead of Windows line ends.
    return Translated(text).replace("\r\n", "\n");
}

QWidget *QtUserPort::owner() const
{
    // An open modal dialog comes first, so that a box raised from within it lies above it and not
    // behind it.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (m_parent)
        return m_parent;
    return QApplication::activeWindow();
}

void QtUserPort::showMessage(const Text &caption, const Text &text, MessageIcon icon)
{
    // One queue for every thread: a message sent while a box is open (from a worker, or from
    // the window thread inside the box's event loop) waits until that box has closed.
    if (onWindowThread())
        m_messages.showNow(caption, text, icon);
    else
        m_messages.showMessage(caption, text, icon);
}

void QtUserPort::showBox(const WindowMessageSink::Message &message)
{
    QMessageBox box(boxIcon(message.icon), shown(message.caption), shown(message.text), QMessageBox::Ok, owner());
    box.exec();
}

QString QtUserPort::qtFileFilter(const std::string &filter) const
{
    // The descriptions are translated before the patterns are appended, because the test for a
    // description that already ends with its patterns must see the translated wording.
    std::vector<FileFilter> entries = ParseFileFilter(filter);
    for (FileFilter &entry : entries)
        entry.description = TranslatedDescription(entry.description).toStdString();
    return QString::fromStdString(ToQtFileFilter(entries));
}

QString QtUserPort::startFolder()
{
    // Reading the next folder also clears it: it serves one dialog, even a cancelled one, and
    // later dialogs start in the last folder again.
    const QString next = std::exchange(m_nextFolder, {});
    return next.isEmpty() ? m_lastFolder : next;
}

QString QtUserPort::fileForFolder(const QString &, const std::string &) const
{
    // The empty answer means that no folder stands for a file here, so the dialog enters folders
    // as usual.
    return {};
}

FileChoice QtUserPort::chooseFilesToOpen(const std::string &filter, bool multiple)
{
    // A dialog for one file takes a folder that stands for a file as that file's choice.
    FolderChoiceFileDialog dialog(owner(), [&](const QString &folder) {
        // When several files may be chosen, the empty answer keeps folders from ending the dialog.
        return multiple ? QString() : fileForFolder(folder, filter);
    });
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilter(qtFileFilter(filter));
    dialog.setDirectory(startFolder());
    if (dialog.exec() != QDialog::Accepted)
        return FileChoice::cancelled();
    const QString &folderChoice = dialog.folderChoice();
    // A file chosen through its folder takes precedence, as the dialog's own selection may still
    // be that folder.
    const QStringList files = folderChoice.isEmpty() ? dialog.selectedFiles() : QStringList{folderChoice};
    if (files.isEmpty())
        return FileChoice::cancelled();
    std::vector<std::string> paths;
    for (const QString &path : files)
        paths.push_back(path.toStdString());
    rememberFolder(QFileInfo(files.front()).absolutePath());
    return FileChoice::chosen(std::move(paths));
}

std::optional<std::string> QtUserPort::chooseFileToSave(const std::string &filter, const std::string &defaultExtension)
{
    QFileDialog dialog(owner());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(qtFileFilter(filter));
    // Qt appends the suffix to a name typed without one: with "*.bin" given, "tune" becomes
    // "tune.bin".
    dialog.setDefaultSuffix(suffixOf(defaultExtension));
    // Qt's option is worded negatively, hence the inversion: the dialog asks about an existing
    // file when m_askBeforeReplacing is true.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !m_askBeforeReplacing);
    dialog.setDirectory(startFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    rememberFolder(QFileInfo(chosen).absolutePath());
    return chosen.toStdString();
}

bool QtUserPort::confirm(const Text &caption, const Text &text)
{
    QMessageBox box(QMessageBox::Question, shown(caption), shown(text), QMessageBox::Yes | QMessageBox::No, owner());
    box.setDefaultButton(QMessageBox::No);
    // The box lives on this stack frame, so the pointer is valid only while exec() runs and must
    // be cleared before returning.
    m_question = &box;
    const bool yes = box.exec() == QMessageBox::Yes;
    m_question = nullptr;
    return yes;
}

void QtUserPort::withdrawQuestion()
{
    // Runs while confirm() waits in the box's event loop; ending the box with No makes confirm()
    // answer false. Without an open question nothing happens, and boxes of the other methods are
    // not affected.
    if (m_question)
        m_question->done(QMessageBox::No);
}

std::optional<int> QtUserPort::pickFromList(const Text &caption, const std::vector<Text> &rows)
{
    QStringList items;
    for (const Text &row : rows)
        items << shown(row);
    bool ok = false;
    // The list is not editable and starts on the first row.
    const QString item = QInputDialog::getItem(owner(), shown(caption), {}, items, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    // Qt hands back the row's text, not its number, so the row is found again by its text: rows
    // need distinct texts as shown, after translation.
    return int(items.indexOf(item));
}

// Cancel is the default button and Escape's: no action that overwrites or drops anything
// happens without the user's own click.
std::optional<int> QtUserPort::chooseAction(const Text &caption, const Text &text, const std::vector<Text> &actions)
{
    QMessageBox box(QMessageBox::Question, shown(caption), shown(text), QMessageBox::NoButton, owner());
    std::vector<QAbstractButton *> buttons;
    // The buttons are kept in the order of `actions`, because the platform's style may arrange
    // them differently on screen.
    for (const Text &action : actions)
        buttons.push_back(box.addButton(shown(action), QMessageBox::AcceptRole));
    QPushButton *cancel = box.addButton(QCoreApplication::translate("OkCancelButtons", "Cancel"),
                                        QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // The clicked button is looked up by its pointer, as exec() gives no usable number for custom
    // buttons. Of two actions, clicking the second answers 1; Cancel is not in the list and gives
    // nullopt.
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    if (chosen == buttons.end())
        return std::nullopt;
    return static_cast<int>(chosen - buttons.begin());
}

// A plain number question; VoxBuilder asks with a dialog of its own.
std::optional<int> QtUserPort::chooseSilence(int)
{
    bool ok = false;
    // Offers 100 ms and accepts 1 to 1000000. A cancelled dialog returns the offered 100 as well,
    // so only `ok` tells the two apart.
    const int milliseconds = QInputDialog::getInt(owner(), shown(VOX_TEXT("CoreTexts", "Add Silence")), "ms", 100, 1, 1000000, 1, &ok);
    return ok ? std::optional<int>(milliseconds) : std::nullopt;
}

std::optional<int> QtUserPort::chooseRate(const std::vector<int> &rates)
{
    std::vector<Text> rows;
    for (const int rate : rates)
        rows.push_back(Text::verbatim(std::to_string(rate)));
    const std::optional<int> row = pickFromList(VOX_TEXT("CoreTexts", "Choose Sampling Rate"), rows);
    if (!row)
        return std::nullopt;
    // Rows were added in the order of `rates`, so the row number is the index: with 8000 and
    // 16000, row 1 is 16000.
    return rates[std::size_t(*row)];
}

} // namespace vox
