/*
 * Lets a folder answer for a file by asking a callback on two paths, entering a folder and
 * pressing Open. Both end in the same helper, which records the file and closes the dialog.
 */
#include "common/qt/folderchoicefiledialog.h"

#include <QFileInfo>

namespace vox {

FolderChoiceFileDialog::FolderChoiceFileDialog(QWidget *parent, std::function<QString(const QString &)> fileFor)
    : QFileDialog(parent)
    , m_fileFor(std::move(fileFor))
{
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString &folder) { chooseThrough(folder); });
}

// Open with a folder chosen (selected or typed) enters it without telling directoryEntered.
void FolderChoiceFileDialog::accept()
{
    const QStringList chosen = selectedFiles();
    if (chosen.size() == 1 && QFileInfo(chosen.front()).isDir() && chooseThrough(chosen.front()))
        return;
    QFileDialog::accept();
}

bool FolderChoiceFileDialog::chooseThrough(const QString &folder)
{
    const QString file = m_fileFor ? m_fileFor(folder) : QString();
    if (file.isEmpty())
        return false;
    m_folderChoice = file;
    // Ends the dialog directly, since accept() would examine the selected folder again.
    done(QDialog::Accepted);
    return true;
}

} // namespace vox
