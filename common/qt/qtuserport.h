#pragma once

#include "common/qt/windowmessagesink.h"
#include "common/userport.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vox {

// The UserPort of both Qt programs: message boxes with one OK button, the desktop's file
// dialogs, a yes/no box, a list picker, a question answered with buttons, and plain number and
// rate questions. The questions are asked on the window thread; a message may come from any
// thread and is shown on the window thread, one box after the other in the order sent.
//
// A program with dialogs of its own (VoxBuilder) derives from it and answers the questions
// those dialogs ask; `shown` turns a core text into what the user reads.
class QtUserPort : public UserPort
{
public:
    explicit QtUserPort(QWidget *parent = nullptr);

    // The window the dialogs belong to when no modal dialog is open.
    void setParent(QWidget *parent) { m_parent = parent; }

    // On the window thread it returns when the user has closed the box, unless another box is
    // open: then the message follows that one and the call returns at once.
    void showMessage(const Text &caption, const Text &text, MessageIcon icon) override;
    FileChoice chooseFilesToOpen(const std::string &filter, bool multiple) override;
    std::optional<std::string> chooseFileToSave(const std::string &filter, const std::string &defaultExtension) override;
    void startFilesIn(const std::string &folder) override { m_nextFolder = QString::fromStdString(folder); }
    bool confirm(const Text &caption, const Text &text) override;
    void withdrawQuestion() override;
    std::optional<int> pickFromList(const Text &caption, const std::vector<Text> &rows) override;
    std::optional<int> chooseAction(const Text &caption, const Text &text, const std::vector<Text> &actions) override;
    std::optional<int> chooseSilence(int playlistUnits) override;
    std::optional<int> chooseRate(const std::vector<int> &rates) override;

    // A filter in the program's "Description|*.a;*.b|...||" form as a Qt file dialog takes it,
    // its descriptions as `shown` gives them.
    QString qtFileFilter(const std::string &filter) const;

protected:
    // A core text as the user reads it: translated (see Translated), "\r\n" line ends become "\n".
    virtual QString shown(const Text &text) const;
    // The window a box or dialog belongs to: the open modal dialog, else the parent window.
    QWidget *owner() const;
    // Where the next file dialog starts: the folder startFilesIn named for it, else the folder
    // of the file last chosen in one (empty: the working folder).
    virtual QString startFolder();
    // A folder entered, or chosen with Open, in a dialog that opens one file, taken as the choice
    // of the file it stands for; empty when it stands for none.
    virtual QString fileForFolder(const QString &folder, const std::string &filter) const;
    void rememberFolder(const QString &folder) { m_lastFolder = folder; }
    // Whether a save dialog asks before it replaces a file (VoxBuilder's never do).
    void askBeforeReplacing(bool ask) { m_askBeforeReplacing = ask; }

private:
    void showBox(const WindowMessageSink::Message &message);

    QPointer<QWidget> m_parent;
    WindowMessageSink m_messages;
    QPointer<QMessageBox> m_question; // while confirm waits
    QString m_nextFolder; // for the next file dialog only
    QString m_lastFolder; // of the file last chosen in a dialog
    bool m_askBeforeReplacing = true;
};

} // namespace vox
