/*
 * Stands in for the user: each question takes the next answer from the queue of its kind, and what
 * was asked or shown is recorded for the test to check. A test fills the queues before it runs the
 * code that asks. Questions of different kinds do not disturb each other's order.
 */
#include "tests/support/scriptedport.h"

namespace vox::test {
namespace {

// Takes the front answer, or gives the fallback when the queue is empty. A queued nullopt is used
// up like any other answer.
template<typename T>
T popOr(std::deque<T> &queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

void ScriptedPort::showMessage(const Text &caption, const Text &text, MessageIcon icon)
{
    messages.push_back({caption.english(), text.english(), icon, text});
    // The hook runs after the message is stored and gets a reference into the vector, good until
    // the next message is added.
    if (onMessage)
        onMessage(messages.back());
}

FileChoice ScriptedPort::chooseFilesToOpen(const std::string &filter, bool)
{
    openFilters.push_back(filter);
    return popOr(openAnswers, FileChoice::cancelled());
}

std::optional<std::string> ScriptedPort::chooseFileToSave(const std::string &filter, const std::string &)
{
    saveFilters.push_back(filter);
    // The type is spelled out because nullopt alone would make the two deduced types of T
    // conflict.
    return popOr<std::optional<std::string>>(saveAnswers, std::nullopt);
}

bool ScriptedPort::confirm(const Text &, const Text &)
{
    return popOr(confirmAnswers, false);
}

std::optional<int> ScriptedPort::pickFromList(const Text &, const std::vector<Text> &)
{
    return popOr<std::optional<int>>(pickAnswers, std::nullopt);
}

std::optional<int> ScriptedPort::chooseSilence(int playlistUnits)
{
    silenceUnits.push_back(playlistUnits);
    return popOr<std::optional<int>>(silenceAnswers, std::nullopt);
}

std::optional<int> ScriptedPort::chooseRate(const std::vector<int> &rates)
{
    offeredRates.push_back(rates);
    return popOr<std::optional<int>>(rateAnswers, std::nullopt);
}

std::optional<int> ScriptedPort::chooseAction(const Text &caption, const Text &text,
                                              const std::vector<Text> &actions)
{
    std::vector<std::string> actionTexts;
    for (const Text &action : actions)
        actionTexts.push_back(action.english());
    questions.push_back({caption.english(), text.english(), actionTexts});
    return popOr<std::optional<int>>(actionAnswers, std::nullopt);
}

std::vector<std::string> ScriptedPort::texts() const
{
    std::vector<std::string> result;
    for (const Message &message : messages)
        result.push_back(message.text);
    return result;
}

} // namespace vox::test
