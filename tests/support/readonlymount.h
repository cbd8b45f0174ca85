#pragma once

#include <filesystem>
#include <string>

namespace vox::test {

// Makes a folder read-only for this test, as a read-only disk would: a read-only bind mount of
// the folder over itself, in a mount namespace of the calling thread's own, so no other process
// sees it. The tests run as root, for whom permissions alone prove nothing. Unmounted when the
// object goes.
class ReadOnlyMount
{
public:
    explicit ReadOnlyMount(const std::filesystem::path &folder);
    ~ReadOnlyMount();
    ReadOnlyMount(const ReadOnlyMount &) = delete;
    ReadOnlyMount &operator=(const ReadOnlyMount &) = delete;

    // Why the mount could not be made (for GTEST_SKIP), or "" when it was.
    const std::string &unavailable() const { return m_unavailable; }

private:
    std::filesystem::path m_folder;
    std::string m_unavailable;
};

} // namespace vox::test
