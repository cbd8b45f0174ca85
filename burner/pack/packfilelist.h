#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vox {
class UserPort;
}

namespace qb {

// One of the pack writer's two file lists (audio or images) with its selection: the rules of
// Add, Delete, Up and Down, kept apart from the list control that shows them.
class PackFileList
{
public:
    enum class Kind { Audio, Image };

    explicit PackFileList(Kind kind) : m_kind(kind) {}

    const std::vector<std::string> &paths() const { return m_paths; }
    std::optional<int> selected() const { return m_selected; }

    // Replaces the entries; the first is selected when there is one.
    void assign(std::vector<std::string> paths);
    void select(std::optional<int> row);

    // Warns when the list is full; otherwise asks for files (several at once) and appends them
    // in the order chosen, selecting the last. True when the list changed.
    bool Add(vox::UserPort &port);
    // Removes the selected entry and selects the one before it (the first when it was first).
    bool Delete();
    // Move the selected entry one place; nothing at either end or without a selection.
    bool Up();
    bool Down();

    // What the open-file dialog offers for this list.
    std::string fileFilter() const;

private:
    Kind m_kind;
    std::vector<std::string> m_paths;
    std::optional<int> m_selected;
};

} // namespace qb
