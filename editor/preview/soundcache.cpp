/*
 * Looks a sound up under the lock, reads it unlocked on a miss, and locks again to store it.
 */
#include "editor/preview/soundcache.h"

namespace vox {

ReadSound SoundCache::get(const std::string &path, SoundReader &reader)
{
    const Key key{&reader, path};
    {
        std::lock_guard lock(m_mutex);
        if (const auto found = m_sounds.find(key); found != m_sounds.end())
            return found->second;
    }
    ReadSound sound = reader.read(path);
    std::lock_guard lock(m_mutex);
    // try_emplace keeps a sound that another worker stored meanwhile, and that one is returned.
    return m_sounds.try_emplace(key, std::move(sound)).first->second;
}

void SoundCache::clear()
{
    std::lock_guard lock(m_mutex);
    m_sounds.clear();
}

} // namespace vox
