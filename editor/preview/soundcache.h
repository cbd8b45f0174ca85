#pragma once

#include "editor/preview/soundreader.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace vox {

// The sounds read since the last accepted Play command, by path (exact text, letter case
// counts) and reader, so that a preview that plays one file twice reads it once. A file that
// could not be read is remembered too and not tried again. The window thread empties the cache
// while workers fill it.
class SoundCache
{
public:
    // The sound at `path` as `reader` makes it, read on the first ask. Reading happens outside
    // the lock: two workers asking for the same new file at once may both read it.
    ReadSound get(const std::string &path, SoundReader &reader);
    void clear();

private:
    using Key = std::pair<const SoundReader *, std::string>;

    std::mutex m_mutex;
    std::map<Key, ReadSound> m_sounds;
};

} // namespace vox
