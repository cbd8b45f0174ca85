#pragma once

#include "common/userport.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vox::test {

// A UserPort that answers from queues and records every message in order. An unscripted
// question answers "cancel".
class ScriptedPort : public UserPort
{
public:
    struct Message
    {
        std::string caption; // in English
        std::string text;
        MessageIcon icon;
        Text source; // the text as it was sent, to be translated
    };

    std::deque<FileChoice> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<int>> pickAnswers;
    std::deque<std::optional<int>> rateAnswers;
    std::deque<std::optional<int>> silenceAnswers;
    std::deque<std::optional<int>> actionAnswers; // the index of the action chosen; nullopt: Cancel

    // A question answered with an action or Cancel, as it was asked.
    struct Question
    {
        std::string caption;
        std::string text;
        std::vector<std::string> actions;
    };
    std::vector<Question> questions;

    std::vector<Message> messages;
    // Called as each message is shown, to look at what the user sees behind it.
    std::function<void(const Message &)> onMessage;
    std::vector<std::string> openFilters;
    std::vector<std::string> saveFilters;
    std::vector<std::string> startFolders; // every folder a file dialog was told to open in
    std::vector<std::vector<int>> offeredRates;
    std::vector<int> silenceUnits; // the playlist units each silence question was handed

    void showMessage(const Text &caption, const Text &text, MessageIcon icon) override;
    FileChoice chooseFilesToOpen(const std::string &filter, bool multiple) override;
    std::optional<std::string> chooseFileToSave(const std::string &filter, const std::string &defaultExtension) override;
    void startFilesIn(const std::string &folder) override { startFolders.push_back(folder); }
    bool confirm(const Text &caption, const Text &text) override;
    std::optional<int> pickFromList(const Text &caption, const std::vector<Text> &rows) override;
    std::optional<int> chooseRate(const std::vector<int> &rates) override;
    std::optional<int> chooseSilence(int playlistUnits) override;
    std::optional<int> chooseAction(const Text &caption, const Text &text,
                                    const std::vector<Text> &actions) override;

    // The message texts alone, in order.
    std::vector<std::string> texts() const;
};

} // namespace vox::test
