#include "common/temporaryfiles.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace vox {
namespace {

struct Registry
{
    std::mutex lock;
    std::condition_variable changed;
    // By the path's text: paths compare element by element, which is slow, and a compile lists
    // four paths per sound. Every caller forgets a path built the way it was added.
    std::multiset<std::filesystem::path::string_type> paths;
    int writers = 0;
    bool ending = false;

    // Holds a caller that comes after the end for good, until the program is gone.
    void waitUnlessOpen(std::unique_lock<std::mutex> &held)
    {
        changed.wait(held, [this] { return !ending; });
    }

    void removeListed()
    {
        for (const std::filesystem::path::string_type &path : paths) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        paths.clear();
    }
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
    std::unique_lock held(r.lock);
    r.waitUnlessOpen(held);
    r.paths.insert(path.native());
}

void TemporaryFiles::forget(const std::filesystem::path &path)
{
    Registry &r = registry();
    std::lock_guard held(r.lock);
    if (const auto found = r.paths.find(path.native()); found != r.paths.end())
        r.paths.erase(found);
}

void TemporaryFiles::removeAll()
{
    Registry &r = registry();
    std::lock_guard held(r.lock);
    r.removeListed();
}

void TemporaryFiles::removeAllForGood()
{
    Registry &r = registry();
    std::unique_lock held(r.lock);
    r.ending = true;
    // A writer stuck for longer is not waited for: the program must end.
    r.changed.wait_for(held, std::chrono::seconds(10), [&r] { return r.writers == 0; });
    r.removeListed();
}

TemporaryFiles::Writer::Writer()
{
    Registry &r = registry();
    std::unique_lock held(r.lock);
    r.waitUnlessOpen(held);
    ++r.writers;
}

TemporaryFiles::Writer::~Writer()
{
    Registry &r = registry();
    std::lock_guard held(r.lock);
    --r.writers;
    r.changed.notify_all();
}

} // namespace vox
