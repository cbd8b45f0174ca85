/*
 * Stands in for the dialogs of a window: messages go to standard error, and questions are answered
 * from values set beforehand. File answers are queues, used up in order, while the confirm and
 * rate answers stay the same however often they are asked for.
 */
#include "cli/consoleport.h"

#include <iostream>

namespace vox::cli {

void ConsolePort::showMessage(const Text &caption, const Text &text, MessageIcon icon)
{
    // An error raises both counters.
    ++m_messageCount;
    if (icon == MessageIcon::Error)
        ++m_errorCount;
    std::cerr << caption.english() << ": " << text.english() << '\n';
}

FileChoice ConsolePort::chooseFilesToOpen(const std::string &, bool)
{
    // An empty queue answers like a user who cancels.
    if (openAnswers.empty())
        return FileChoice::cancelled();
    FileChoice answer = std::move(openAnswers.front());
    openAnswers.pop_front();
    return answer;
}

std::optional<std::string> ConsolePort::chooseFileToSave(const std::string &, const std::string &)
{
    if (saveAnswers.empty())
        return std::nullopt;
    std::optional<std::string> answer = std::move(saveAnswers.front());
    saveAnswers.pop_front();
    return answer;
}

bool ConsolePort::confirm(const Text &, const Text &)
{
    return confirmAnswer;
}

std::optional<int> ConsolePort::pickFromList(const Text &, const std::vector<Text> &)
{
    // There is no prepared answer for lists, so the choice counts as cancelled.
    return std::nullopt;
}

std::optional<int> ConsolePort::chooseSilence(int)
{
    return std::nullopt; // vxtool takes silences from its arguments
}

std::optional<int> ConsolePort::chooseRate(const std::vector<int> &)
{
    return rateAnswer;
}

} // namespace vox::cli
