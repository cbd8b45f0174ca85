#pragma once

#include "common/userport.h"

#include <QMessageBox>
#include <QPointer>

namespace qb {

// QuickBurner's port: message boxes with one OK button, the system's file dialogs and yes/no
// questions, over the active window. A message from a worker thread is posted to the window
// thread and shown there; the worker does not wait for it.
class QtUserPort : public vox::UserPort
{
public:
    void showMessage(const vox::Text &caption, const vox::Text &text, vox::MessageIcon icon) override;
    vox::FileChoice chooseFilesToOpen(const std::string &filter, bool multiple) override;
    std::optional<std::string> chooseFileToSave(const std::string &filter, const std::string &defaultExtension) override;
    void startFilesIn(const std::string &folder) override { m_startFolder = folder; }
    bool confirm(const Text &caption, const Text &text) override;
    void withdrawQuestion() override;
    std::optional<int> pickFromList(const Text &caption, const std::vector<Text> &rows) override;
    std::optional<int> chooseSilence(int playlistUnits) override;
    std::optional<int> chooseRate(const std::vector<int> &rates) override;

    // "BIN Files(*.bin)|*.bin|Rom Files(*.rom)|*.rom||" as Qt writes it: "BIN Files(*.bin);;Rom Files(*.rom)".
    static std::string QtFilter(const std::string &filter);

private:
    QPointer<QMessageBox> m_question; // while confirm waits
    std::string m_startFolder; // where the file dialogs open; empty: the working folder
};

} // namespace qb
