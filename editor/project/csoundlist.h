#pragma once

#include "editor/project/csound.h"

#include <optional>
#include <vector>

namespace vox {

// The sound library holds at most this many sounds: the flash image has one sound slot for
// each, numbered from 0.
constexpr int kLibraryCapacity = 510;

// An ordered list of sound entries held by value. Positions count from 0 at the head.
class CSoundList
{
public:
    using const_iterator = std::vector<CSound>::const_iterator;
    using iterator = std::vector<CSound>::iterator;

    int count() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

    int addTail(const CSound &entry);
    void addHead(const CSound &entry);
    // With no position given, inserting before adds at the head and inserting after adds at the tail.
    void insertBefore(std::optional<int> position, const CSound &entry);
    void insertAfter(std::optional<int> position, const CSound &entry);

    // The entry at `index`, or nullptr when the index is negative or past the end.
    const CSound *entryAt(int index) const;
    CSound *entryAt(int index);

    void removeAt(int index);
    void removeAll() { m_entries.clear(); }
    // Removes every entry whose path equals `path` exactly; returns how many went.
    int removeAllWithPath(const std::string &path);

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }

private:
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }

    std::vector<CSound> m_entries;
};

} // namespace vox
