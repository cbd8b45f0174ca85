#pragma once

#include <QFileDialog>

#include <functional>

namespace vox {

// A dialog that opens one file and takes a folder standing for a file (a project folder for the
// project file inside) as the choice of that file: entering the folder, or choosing it and
// pressing Open, ends the dialog with the file. A folder that stands for none opens as usual.
class FolderChoiceFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    // `fileFor` answers the file a folder stands for, or an empty text.
    FolderChoiceFileDialog(QWidget *parent, std::function<QString(const QString &folder)> fileFor);

    // The file chosen through its folder; empty when a file was chosen itself.
    const QString &folderChoice() const { return m_folderChoice; }

protected:
    void accept() override;

private:
    bool chooseThrough(const QString &folder);

    std::function<QString(const QString &)> m_fileFor;
    QString m_folderChoice;
};

} // namespace vox
