/*
 * Answers the questions of a UserPort from public members, which a command sets before it runs
 * code that asks. A port left as constructed, as the pack command uses it, has no file or rate
 * answers and has confirmAnswer true. The counters can be read but not changed from outside.
 */
#pragma once

#include "common/userport.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vox::cli {

// The user port of vxtool: dialogs are answered from the command's arguments, messages go to
// standard error as "caption: text".
class ConsolePort : public UserPort
{
public:
    std::deque<FileChoice> openAnswers;
    // An entry can itself be empty, which is different from a queue without entries.
    std::deque<std::optional<std::string>> saveAnswers;
    std::optional<int> rateAnswer;
    bool confirmAnswer = true;

    void showMessage(const Text &caption, const Text &text, MessageIcon icon) override;
    FileChoice chooseFilesToOpen(const std::string &filter, bool multiple) override;
    std::optional<std::string> chooseFileToSave(const std::string &filter, const std::string &defaultExtension) override;
    bool confirm(const Text &caption, const Text &text) override;
    std::optional<int> pickFromList(const Text &caption, const std::vector<Text> &rows) override;
    std::optional<int> chooseRate(const std::vector<int> &rates) override;
    std::optional<int> chooseSilence(int playlistUnits) override;

    int messageCount() const { return m_messageCount; }
    int errorCount() const { return m_errorCount; }

private:
    int m_messageCount = 0;
    int m_errorCount = 0;
};

} // namespace vox::cli
