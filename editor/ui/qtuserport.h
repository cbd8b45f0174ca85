#pragma once

#include "common/userport.h"
#include "editor/ui/windowmessagesink.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace vox {

// The UserPort of the Qt programs: message boxes with one OK button, the desktop's file
// dialogs, the confirmation box, the library and list pickers, "Add Silence" and "Choose
// Sampling Rate". The questions are asked on the window thread; a message sent from another
// thread is carried to it and shown there in order.
class QtUserPort : public UserPort
{
public:
    explicit QtUserPort(QWidget *parent = nullptr);

    // The window the dialogs belong to.
    void setParent(QWidget *parent) { m_parent = parent; }
    // The open project's folder (empty with none). The file dialogs start in the folder of the
    // file last chosen in one, or in the project's folder once another project is open.
    void setProjectFolder(std::function<std::string()> projectFolder) { m_projectFolder = std::move(projectFolder); }

    void showMessage(const Text &caption, const Text &text, MessageIcon icon) override;
    FileChoice chooseFilesToOpen(const std::string &filter, bool multiple) override;
    std::optional<std::string> chooseFileToSave(const std::string &filter, const std::string &defaultExtension) override;
    bool confirm(const Text &caption, const Text &text) override;
    std::optional<int> pickFromList(const Text &caption, const std::vector<Text> &rows) override;
    std::optional<int> pickFromTable(const Text &caption, const std::vector<TableColumn> &columns,
                                     const std::vector<std::vector<Text>> &rows) override;
    std::optional<int> chooseAction(const Text &caption, const Text &text,
                                    const std::vector<Text> &actions) override;
    std::optional<int> chooseSilence(int playlistUnits) override;
    std::optional<int> chooseRate(const std::vector<int> &rates) override;

private:
    void showBox(const WindowMessageSink::Message &message);
    QString startFolder();
    void remember(const QString &chosenFile);

    QPointer<QWidget> m_parent;
    WindowMessageSink m_otherThreads;
    std::function<std::string()> m_projectFolder;
    QString m_lastFolder;    // where the next dialog starts
    std::string m_seenProject; // the project folder when a dialog last started
};

} // namespace vox
