#pragma once

#include "common/userport.h"

#include <QObject>

namespace qb {

// A worker's messages, posted to the window's thread and shown there through the window's port,
// in order. The worker never waits for them.
class PostedMessageSink : public vox::UserPort
{
public:
    PostedMessageSink(QObject *window, vox::UserPort &port);

    void showMessage(const std::string &caption, const std::string &text, vox::MessageIcon icon) override;

    // A worker asks no questions: each answers "cancel".
    vox::FileChoice chooseFilesToOpen(const std::string &, bool) override { return vox::FileChoice::cancelled(); }
    std::optional<std::string> chooseFileToSave(const std::string &, const std::string &) override { return {}; }
    bool confirm(const std::string &, const std::string &) override { return false; }
    std::optional<int> pickFromList(const std::string &, const std::vector<std::string> &) override { return {}; }
    std::optional<int> chooseSilence(int) override { return {}; }
    std::optional<int> chooseRate(const std::vector<int> &) override { return {}; }

private:
    QObject *m_window; // outlives the worker: the window waits for it before it goes
    vox::UserPort &m_port;
};

} // namespace qb
