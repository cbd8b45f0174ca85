/*
 * Puts the editor's questions to the user, each through a dialog that lives on the stack for one
 * call and whose answer is returned. Texts from the core pass through shown() or its list and
 * column counterparts on the way. The file dialogs are steered by startFolder() and
 * fileForFolder(), with m_seenProject carrying the project folder from one start to the next.
 */
#include "editor/ui/editorport.h"

#include "common/qt/filefilter.h"
#include "editor/project/projectlocation.h"
#include "editor/ui/caddsilencedlg.h"
#include "editor/ui/cconfirmdlg.h"
#include "editor/ui/coretexts.h"
#include "editor/ui/csamplingdlg.h"
#include "editor/ui/csoundlibrarydlg.h"
#include "editor/ui/listpickerdialog.h"

#include <QDir>
#include <QFileInfo>

namespace vox {

EditorPort::EditorPort(QWidget *parent)
    : QtUserPort(parent)
{
    askBeforeReplacing(false); // the program's save dialogs never ask before replacing a file
}

QString EditorPort::shown(const std::string &text) const
{
    return CoreText(text);
}

QString EditorPort::startFolder()
{
    const std::string project = m_projectFolder ? m_projectFolder() : std::string();
    // Only a changed project folder replaces the remembered one; without this test every dialog
    // would go back to the project and lose the folder last chosen.
    if (project != m_seenProject) {
        // An empty folder is noted too, so a project closed and opened again counts as new if a
        // dialog started in between.
        m_seenProject = project;
        if (!project.empty())
            rememberFolder(QString::fromStdString(project));
    }
    return QtUserPort::startFolder();
}

QString EditorPort::fileForFolder(const QString &folder, const std::string &filter) const
{
    QStringList patterns;
    for (const FileFilter &entry : ParseFileFilter(filter))
        for (const std::string &pattern : entry.patterns)
            patterns << QString::fromStdString(pattern);
    const QString file = QString::fromStdString(ProjectFileOf(folder.toStdString()));
    // An empty result means that no project file stands for the folder, or that its name fits none
    // of the filter's patterns.
    return file != folder && QDir::match(patterns, QFileInfo(file).fileName()) ? file : QString();
}

bool EditorPort::confirm(const std::string &caption, const std::string &text)
{
    CConfirmDlg dialog(shown(caption), shown(text), owner());
    return dialog.confirmed();
}

std::optional<int> EditorPort::pickFromList(const std::string &caption, const std::vector<std::string> &rows)
{
    ListPickerDialog dialog(shown(caption), CoreTexts(rows), owner());
    return dialog.pick();
}

std::optional<int> EditorPort::pickFromTable(const std::string &caption, const std::vector<TableColumn> &columns,
                                             const std::vector<std::vector<std::string>> &rows)
{
    CSoundLibraryDlg dialog(shown(caption), CoreColumns(columns), rows, owner());
    return dialog.pick();
}

std::optional<int> EditorPort::chooseSilence(int playlistUnits)
{
    CAddSilenceDlg dialog(playlistUnits, *this, owner());
    return dialog.chooseDuration();
}

std::optional<int> EditorPort::chooseRate(const std::vector<int> &rates)
{
    CSamplingDlg dialog(rates, owner());
    return dialog.chooseRate();
}

} // namespace vox
