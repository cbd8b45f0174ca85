#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vox {

enum class MessageIcon { None, Information, Warning, Error };

// What an open-file dialog answered.
struct FileChoice
{
    enum class Outcome { Chosen, Cancelled, Failed };
    Outcome outcome = Outcome::Cancelled;
    std::vector<std::string> paths; // full paths, in the order the dialog gives them

    static FileChoice chosen(std::vector<std::string> paths) { return {Outcome::Chosen, std::move(paths)}; }
    static FileChoice cancelled() { return {Outcome::Cancelled, {}}; }
    static FileChoice failed() { return {Outcome::Failed, {}}; }
    bool isChosen() const { return outcome == Outcome::Chosen && !paths.empty(); }
};

// How a command talks to the user. Commands run their steps in core code against this
// interface; the Qt programs answer with real dialogs, vxtool from its arguments, and tests
// from a script.
class UserPort
{
public:
    virtual ~UserPort() = default;

    // A message box with one OK button.
    virtual void showMessage(const std::string &caption, const std::string &text, MessageIcon icon) = 0;

    // Filters use the "Description|*.a;*.b|...||" form of the program's dialogs.
    virtual FileChoice chooseFilesToOpen(const std::string &filter, bool multiple) = 0;
    virtual std::optional<std::string> chooseFileToSave(const std::string &filter,
                                                        const std::string &defaultExtension) = 0;

    // A yes/no question: true for OK.
    virtual bool confirm(const std::string &caption, const std::string &text) = 0;

    // Picks one row of a list; nullopt when cancelled.
    virtual std::optional<int> pickFromList(const std::string &caption, const std::vector<std::string> &rows) = 0;

    // The "Choose Sampling Rate" question: one of `rates`, or nullopt when cancelled.
    virtual std::optional<int> chooseRate(const std::vector<int> &rates) = 0;
};

} // namespace vox
