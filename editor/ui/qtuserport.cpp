/*
 * Puts the program's messages and questions to the user as modal Qt dialogs, each built on the
 * stack, run, and reduced to a plain value for the caller. The two file dialogs share one start
 * folder: startFolder supplies it before they open and remember updates it after a choice, so
 * cancelling leaves it alone. Messages may also come from other threads; showMessage passes those
 * to m_otherThreads, whose callback leads back to showBox.
 */
#include "editor/ui/qtuserport.h"

#include "editor/project/projectlocation.h"
#include "editor/session/filefilter.h"
#include "editor/ui/caddsilencedlg.h"
#include "editor/ui/cconfirmdlg.h"
#include "editor/ui/coretexts.h"
#include "editor/ui/csamplingdlg.h"
#include "editor/ui/csoundlibrarydlg.h"
#include "editor/ui/listpickerdialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <algorithm>

namespace vox {
namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    // There is no default case, so a compiler that checks enum switches can point out a new
    // MessageIcon value. Until it gets a case, such a value falls through to NoIcon.
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The name patterns of a filter in the program's "Description|*.a;*.b||" form.
QStringList patternsOf(const std::string &filter)
{
    QStringList patterns;
    // The entries are merged and their descriptions dropped: "A|*.a;*.b|C|*.c||" gives three
    // patterns. A file therefore matches whichever entry is selected in the dialog.
    for (const FileFilter &entry : ParseFileFilter(filter))
        for (const std::string &pattern : entry.patterns)
            patterns << QString::fromStdString(pattern);
    return patterns;
}

bool onWindowThread()
{
    // The application object belongs to the thread that created it, and Qt allows widgets on that
    // thread only.
    return QThread::currentThread() == qApp->thread();
}

} // namespace

// The callback captures this, so the object must stay at its address for as long as m_otherThreads
// can call it.
QtUserPort::QtUserPort(QWidget *parent)
    : m_parent(parent)
    , m_otherThreads([this](const WindowMessageSink::Message &message) { showBox(message); })
{
}

void QtUserPort::showMessage(const Text &caption, const Text &text, MessageIcon icon)
{
    if (onWindowThread())
        showBox({caption, text, icon});
    else
        m_otherThreads.showMessage(caption, text, icon);
}

void QtUserPort::showBox(const WindowMessageSink::Message &message)
{
    // m_parent turns null by itself when the parent widget is destroyed; the box then simply has
    // no parent.
    QMessageBox box(boxIcon(message.icon), CoreText(message.caption), CoreText(message.text), QMessageBox::Ok,
                    m_parent);
    box.exec();
}

QString QtUserPort::startFolder()
{
    // The getter is empty until setProjectFolder is called, and calling an empty std::function
    // throws.
    const std::string project = m_projectFolder ? m_projectFolder() : std::string();
    // Only a change of project overrides the last folder. With project /a the first dialog starts
    // in /a; after a file is chosen in /b the next one starts in /b, until the project folder is
    // no longer /a.
    if (project != m_seenProject) {
        m_seenProject = project;
        // With no project open the last folder stays, but m_seenProject is now empty, so opening
        // the same project again counts as a change.
        if (!project.empty())
            m_lastFolder = QString::fromStdString(project);
    }
    return m_lastFolder;
}

void QtUserPort::remember(const QString &chosenFile)
{
    m_lastFolder = QFileInfo(chosenFile).absolutePath();
}

FileChoice QtUserPort::chooseFilesToOpen(const std::string &filter, bool multiple)
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilter(CoreFileFilter(filter));
    dialog.setDirectory(startFolder());
    // Opening a folder NAME.vxproj that holds its project file opens that file.
    QString folderChoice;
    if (!multiple)
        QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [&](const QString &folder) {
            const QString file = QString::fromStdString(ProjectFileOf(folder.toStdString()));
            // Getting the folder itself back means there is no project file to open. The pattern
            // check keeps dialogs for other kinds of file browsing normally through such a folder.
            if (file != folder && QDir::match(patternsOf(filter), QFileInfo(file).fileName())) {
                folderChoice = file;
                // QFileDialog makes done protected, so it is called through QDialog, where it is
                // public; being virtual, it still runs the file dialog's own version.
                static_cast<QDialog &>(dialog).done(QDialog::Accepted);
            }
        });
    if (dialog.exec() != QDialog::Accepted)
        return FileChoice::cancelled();
    // A project file found by entering its folder goes before the dialog's own selection.
    const QStringList files = folderChoice.isEmpty() ? dialog.selectedFiles() : QStringList{folderChoice};
    std::vector<std::string> paths;
    for (const QString &path : files)
        paths.push_back(path.toStdString());
    if (!files.isEmpty())
        remember(files.front());
    return FileChoice::chosen(std::move(paths));
}

std::optional<std::string> QtUserPort::chooseFileToSave(const std::string &filter, const std::string &defaultExtension)
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(CoreFileFilter(filter));
    dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
    // The program's save dialogs never ask before replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(startFolder());
    // An accepted dialog without a file counts as cancelled, which also keeps front() off an empty
    // list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    remember(dialog.selectedFiles().front());
    return dialog.selectedFiles().front().toStdString();
}

bool QtUserPort::confirm(const Text &caption, const Text &text)
{
    CConfirmDlg dialog(CoreText(caption), CoreText(text), m_parent);
    return dialog.confirmed();
}

std::optional<int> QtUserPort::pickFromList(const Text &caption, const std::vector<Text> &rows)
{
    ListPickerDialog dialog(CoreText(caption), CoreTexts(rows), m_parent);
    return dialog.pick();
}

std::optional<int> QtUserPort::pickFromTable(const Text &caption, const std::vector<TableColumn> &columns,
                                             const std::vector<std::vector<Text>> &rows)
{
    CSoundLibraryDlg dialog(CoreText(caption), columns, rows, m_parent);
    return dialog.pick();
}

// Cancel is the default button and Escape's: no action that overwrites or drops anything
// happens without the user's own click.
std::optional<int> QtUserPort::chooseAction(const Text &caption, const Text &text,
                                            const std::vector<Text> &actions)
{
    QMessageBox box(QMessageBox::Question, CoreText(caption), CoreText(text), QMessageBox::NoButton, m_parent);
    std::vector<QAbstractButton *> buttons;
    // The buttons are stored in the order of `actions`, so a button's position is the index to
    // return. The box owns them, and the pointers hold only while it lives.
    for (const Text &action : actions)
        buttons.push_back(box.addButton(CoreText(action), QMessageBox::AcceptRole));
    QPushButton *cancel = box.addButton(QCoreApplication::translate("OkCancelButtons", "Cancel"),
                                        QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Added buttons have no standard result code, so the clicked one is found by its pointer: the
    // second action gives 1. Cancel is not in the vector and ends as nullopt, and so does Escape.
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    if (chosen == buttons.end())
        return std::nullopt;
    return static_cast<int>(chosen - buttons.begin());
}

std::optional<int> QtUserPort::chooseSilence(int playlistUnits)
{
    CAddSilenceDlg dialog(playlistUnits, *this, m_parent);
    return dialog.chooseDuration();
}

std::optional<int> QtUserPort::chooseRate(const std::vector<int> &rates)
{
    CSamplingDlg dialog(rates, m_parent);
    return dialog.chooseRate();
}

} // namespace vox
