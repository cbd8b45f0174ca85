#pragma once

#include <string>
#include <vector>

namespace vox {

// The File menu's recent projects: the project files opened last, newest first, each once.
class RecentProjects
{
public:
    static constexpr std::size_t kMaximum = 5;

    explicit RecentProjects(std::vector<std::string> paths = {});

    // Puts a project just opened at the front; the oldest beyond the fifth drops off.
    void add(const std::string &path);
    void remove(const std::string &path);
    const std::vector<std::string> &paths() const { return m_paths; }

private:
    std::vector<std::string> m_paths;
};

} // namespace vox
