#include "cli/consoleport.h"

#include <iostream>

namespace vox::cli {

void ConsolePort::showMessage(const std::string &caption, const std::string &text, MessageIcon icon)
{
    ++m_messageCount;
    if (icon == MessageIcon::Error)
        ++m_errorCount;
    std::cerr << caption << ": " << text << '\n';
}

FileChoice ConsolePort::chooseFilesToOpen(const std::string &, bool)
{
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

bool ConsolePort::confirm(const std::string &, const std::string &)
{
    return confirmAnswer;
}

std::optional<int> ConsolePort::pickFromList(const std::string &, const std::vector<std::string> &)
{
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
