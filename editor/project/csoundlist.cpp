/*
 * Keeps sound entries in a vector and edits them by position. The two inserts fall back to an end
 * of the list for a missing or invalid position, while lookup gives nullptr and removal does
 * nothing. Adding or removing entries can invalidate pointers that entryAt() gave out.
 */
#include "editor/project/csoundlist.h"

#include <algorithm>

namespace vox {

int CSoundList::addTail(const CSound &entry)
{
    m_entries.push_back(entry);
    return count() - 1;
}

void CSoundList::addHead(const CSound &entry)
{
    m_entries.insert(m_entries.begin(), entry);
}

void CSoundList::insertBefore(std::optional<int> position, const CSound &entry)
{
    // An index equal to the count is invalid too, so here it means the head, not the tail.
    if (!position || !isValidIndex(*position)) {
        addHead(entry);
        return;
    }
    m_entries.insert(m_entries.begin() + *position, entry);
}

void CSoundList::insertAfter(std::optional<int> position, const CSound &entry)
{
    if (!position || !isValidIndex(*position)) {
        addTail(entry);
        return;
    }
    // Position 2 puts the new entry at index 3; the last position appends.
    m_entries.insert(m_entries.begin() + *position + 1, entry);
}

const CSound *CSoundList::entryAt(int index) const
{
    return isValidIndex(index) ? &m_entries[static_cast<std::size_t>(index)] : nullptr;
}

CSound *CSoundList::entryAt(int index)
{
    return isValidIndex(index) ? &m_entries[static_cast<std::size_t>(index)] : nullptr;
}

void CSoundList::removeAt(int index)
{
    if (isValidIndex(index))
        m_entries.erase(m_entries.begin() + index);
}

int CSoundList::removeAllWithPath(const std::string &path)
{
    const auto removed = std::erase_if(m_entries, [&](const CSound &entry) { return entry.path == path; });
    return static_cast<int>(removed);
}

} // namespace vox
