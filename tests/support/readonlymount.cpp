/*
 * Mounts a folder over itself and then turns that mount read-only, after giving the thread a
 * private mount namespace. A step that fails leaves its reason in m_unavailable. An empty reason
 * therefore means the mount stands, and the destructor unmounts only then.
 */
#include "tests/support/readonlymount.h"

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace vox::test {
namespace {

// The calling thread's own mount namespace, made once, in which mounts reach no other process.
std::string PrivateNamespaceUnavailable()
{
    // Runs once per process; the outcome, a failure included, is kept for every later object.
    static const std::string reason = []() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("no mount namespace of its own (unshare): ") + std::strerror(errno);
        // Under a shared root, mounts made here would spread back to the parent namespace.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mounts cannot be made private: ") + std::strerror(errno);
        return {};
    }();
    return reason;
}

} // namespace

ReadOnlyMount::ReadOnlyMount(const std::filesystem::path &folder)
    : m_folder(folder)
{
    m_unavailable = PrivateNamespaceUnavailable();
    if (!m_unavailable.empty())
        return;
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        m_unavailable = std::string("no bind mount: ") + std::strerror(errno);
        return;
    }
    // The kernel ignores MS_RDONLY while it makes a bind mount, so read-only needs this second
    // call.
    if (::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        m_unavailable = std::string("no read-only remount: ") + std::strerror(errno);
        ::umount2(folder.c_str(), MNT_DETACH);
    }
}

ReadOnlyMount::~ReadOnlyMount()
{
    if (m_unavailable.empty())
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

} // namespace vox::test
