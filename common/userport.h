#pragma once

#include "common/text.h"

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

// A column of a table the user picks from: its title and width in pixels.
struct TableColumn
{
    Text title;
    int width = 0;
};

// Where a command's messages go. A message box with one OK button in the programs, a line on
// standard error in vxtool, a record in tests.
//
// Threading contract: showMessage may be called from any thread. It never blocks its caller on
// the window thread (a worker that reports must not wait for a window that may be waiting for
// it), and messages from one thread are shown in the order they were sent.
class MessageSink
{
public:
    virtual ~MessageSink() = default;

    // A message box with one OK button.
    virtual void showMessage(const Text &caption, const Text &text, MessageIcon icon) = 0;
};

// How a command talks to the user. Commands run their steps in core code against this
// interface; the Qt programs answer with real dialogs, vxtool from its arguments, and tests
// from a script.
//
// Threading contract: the questions below (files, confirm, pick, rate) are asked on the window
// thread only, because they wait for the user's answer. Work that runs on another thread takes
// a MessageSink and nothing more.
class UserPort : public MessageSink
{
public:
    // Filters use the "Description|*.a;*.b|...||" form of the program's dialogs.
    virtual FileChoice chooseFilesToOpen(const std::string &filter, bool multiple) = 0;
    virtual std::optional<std::string> chooseFileToSave(const std::string &filter,
                                                        const std::string &defaultExtension) = 0;
    // The folder the next file dialog opens in; a port without dialogs ignores it.
    virtual void startFilesIn(const std::string &) {}

    // A yes/no question: true for OK.
    virtual bool confirm(const Text &caption, const Text &text) = 0;
    // Takes back the question confirm is asking (its answer then is no), when what it asked about
    // has ended meanwhile. A port that does not wait for its answers ignores it.
    virtual void withdrawQuestion() {}

    // Picks one row of a list; nullopt when cancelled.
    virtual std::optional<int> pickFromList(const Text &caption, const std::vector<Text> &rows) = 0;

    // Picks one row of a table with titled columns (the library picker); nullopt when cancelled
    // or when no row was selected. A port without tables shows each row as one English line.
    virtual std::optional<int> pickFromTable(const Text &caption, const std::vector<TableColumn> &columns,
                                             const std::vector<std::vector<Text>> &rows);

    // A question answered with one of `actions` (button texts such as "Overwrite") or with
    // Cancel, which the port adds and which is its default: the index of the chosen action, or
    // nullopt for Cancel. A port that cannot ask answers Cancel.
    virtual std::optional<int> chooseAction(const Text &caption, const Text &text, const std::vector<Text> &actions);

    // The "Add Silence" question for a playlist of `playlistUnits` units: a duration in ms, or
    // nullopt when cancelled.
    virtual std::optional<int> chooseSilence(int playlistUnits) = 0;

    // The "Choose Sampling Rate" question: one of `rates`, or nullopt when cancelled.
    virtual std::optional<int> chooseRate(const std::vector<int> &rates) = 0;
};

inline std::optional<int> UserPort::pickFromTable(const Text &caption, const std::vector<TableColumn> &,
                                                  const std::vector<std::vector<Text>> &rows)
{
    std::vector<Text> lines;
    for (const std::vector<Text> &row : rows) {
        std::string line;
        for (const Text &cell : row)
            line += (line.empty() ? "" : "  ") + cell.english();
        lines.push_back(Text::verbatim(line));
    }
    return pickFromList(caption, lines);
}

inline std::optional<int> UserPort::chooseAction(const Text &, const Text &, const std::vector<Text> &)
{
    return std::nullopt;
}

} // namespace vox
