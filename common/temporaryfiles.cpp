#include "common/temporaryfiles.h"

#include <mutex>
#include <set>

namespace vox {
namespace {

struct Registry
{
    std::mutex lock;
    std::multiset<std::filesystem::path> paths;
};

// Never destroyed: a signal may arrive while the program is ending.
Registry &registry()
{
    static Registry *instance = new Registry;
    return *instance;
}

} // namespace

void TemporaryFiles::add(const std::filesystem::path &path)
{
    Registry &r = registry();
    std::lock_guard guard(r.lock);
    r.paths.insert(path);
}

void TemporaryFiles::forget(const std::filesystem::path &path)
{
    Registry &r = registry();
    std::lock_guard guard(r.lock);
    if (const auto found = r.paths.find(path); found != r.paths.end())
        r.paths.erase(found);
}

void TemporaryFiles::removeAll()
{
    Registry &r = registry();
    std::lock_guard guard(r.lock);
    for (const std::filesystem::path &path : r.paths) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    r.paths.clear();
}

} // namespace vox
