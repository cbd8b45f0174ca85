/*
 * Answers the editor's questions and its requests to start programs with fixed replies, so that
 * the window benchmarks run with nobody at the screen.
 */
#pragma once

#include "common/userport.h"
#include "editor/ui/programlauncher.h"

#include <string>
#include <vector>

namespace vox::bench {

// Shows nothing and asks nobody: the benchmarks only measure. Messages are kept to be printed;
// confirmations answer `confirms`.
class QuietPort : public UserPort
{
public:
    // While this is false every confirmation is refused, so a benchmark of a command that asks
    // first, such as the library's Delete, sets it beforehand.
    bool confirms = false;
    std::vector<std::string> messages;

    // Keeps the English wording alone, in order of arrival; the first text and the icon are
    // dropped.
    void showMessage(const Text &, const Text &text, MessageIcon) override { messages.push_back(text.english()); }
    FileChoice chooseFilesToOpen(const std::string &, bool) override { return FileChoice::cancelled(); }
    std::optional<std::string> chooseFileToSave(const std::string &, const std::string &) override { return {}; }
    bool confirm(const Text &, const Text &) override { return confirms; }
    // Empty rather than 0, which would be a number picked.
    std::optional<int> pickFromList(const Text &, const std::vector<Text> &) override { return {}; }
    std::optional<int> chooseSilence(int) override { return {}; }
    std::optional<int> chooseRate(const std::vector<int> &) override { return {}; }
};

// Starts nothing.
class NoLauncher : public ProgramLauncher
{
public:
    bool startDetached(const ProgramStart &) override { return false; }
    bool openDocument(const std::filesystem::path &) override { return false; }
};

} // namespace vox::bench
