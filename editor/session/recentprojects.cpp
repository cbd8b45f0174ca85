#include "editor/session/recentprojects.h"

#include <algorithm>

namespace vox {

RecentProjects::RecentProjects(std::vector<std::string> paths)
{
    // A list kept by an older run may hold doubles, blanks or more than fit.
    for (auto path = paths.rbegin(); path != paths.rend(); ++path)
        if (!path->empty())
            add(*path);
}

void RecentProjects::add(const std::string &path)
{
    remove(path);
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > kMaximum)
        m_paths.resize(kMaximum);
}

void RecentProjects::remove(const std::string &path)
{
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
}

} // namespace vox
