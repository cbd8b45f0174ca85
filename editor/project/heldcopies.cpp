/*
 * Manages a run's folder, its lock, its numbered step folders and its arrivals list. attach() only
 * stores the sound folder; the first newStepFolder() or noteArrival() makes the run folder and
 * takes its lock through ensureRunFolder(), and detach() or the destructor removes it again.
 * FindAbandoned() looks at the folders of other runs: it tries each lock, skips those still held,
 * and returns the rest with their steps and arrivals. RemoveRun() deletes one such folder.
 */
#include "editor/project/heldcopies.h"

#include "common/fileerrortext.h"
#include "common/nofollowfolder.h"
#include "common/pathtext.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <system_error>

namespace vox {
namespace {

namespace fs = std::filesystem;

constexpr const char *kRunPrefix = "run-";

Text CannotKeep(const fs::path &folder, const std::error_code &error)
{
    return FileErrorText(VOX_TEXT("CoreTexts", "Cannot make the folder for the copies Undo keeps"), folder, error.value());
}

// A real folder: never one a link leads to.
bool IsPlainFolder(const fs::path &path)
{
    // symlink_status looks at the link itself, where status would follow it to the folder behind.
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

std::vector<std::string> ReadArrivals(const fs::path &file)
{
    std::vector<std::string> names;
    std::ifstream in(file, std::ios::binary);
    // Names end in a zero byte, as noteArrival() writes them, because a file name can hold a line
    // break on some systems but never a zero.
    for (std::string name; std::getline(in, name, '\0');)
        if (!name.empty())
            names.push_back(name);
    return names;
}

} // namespace

HeldCopies::~HeldCopies()
{
    detach();
}

void HeldCopies::attach(const fs::path &soundFolder)
{
    // A run folder left from an earlier attach would make ensureRunFolder() return at once, and
    // new copies would land in the old sound folder.
    detach();
    m_soundFolder = soundFolder;
}

void HeldCopies::detach()
{
    if (!m_runFolder.empty()) {
        m_lock.reset(); // a lock file still open cannot be deleted on every system
        std::error_code ignored;
        fs::remove_all(m_runFolder, ignored);
        fs::remove(m_runFolder.parent_path(), ignored); // only when no other run's folder is left
    }
    m_runFolder.clear();
    m_soundFolder.clear();
    m_nextStep = 0;
}

bool HeldCopies::ensureRunFolder(Text &error)
{
    if (!m_runFolder.empty())
        return true;
    const fs::path root = m_soundFolder / kFolderName;
    std::error_code failure;
    fs::create_directory(root, failure);
    // create_directory reports no error when the folder exists already, even if a link leads to
    // it, so the link needs a check of its own.
    if (failure || !IsPlainFolder(root)) {
        error = failure ? CannotKeep(root, failure) : NoFollowFolder::LinkRefusal(root);
        return false;
    }
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path candidate = root / PathFromUtf8(kRunPrefix + std::to_string(random()));
        // False without an error means the name is taken; a real error, such as a read-only
        // folder, would meet the next name too, so the loop ends.
        if (!fs::create_directory(candidate, failure)) {
            if (failure)
                break;
            continue; // taken: another name
        }
        auto lock = std::make_unique<FileLock>(candidate / kLockName);
        if (lock->acquire(LockMode::Exclusive, std::chrono::milliseconds(0)) != FileLock::Outcome::Acquired) {
            failure = std::error_code(lock->errorNumber(), std::generic_category());
            fs::remove_all(candidate, failure);
            break;
        }
        // Set only once the lock is held, so a run folder in use has its lock.
        m_lock = std::move(lock);
        m_runFolder = candidate;
        return true;
    }
    error = CannotKeep(root, failure);
    return false;
}

bool HeldCopies::newStepFolder(fs::path &folder, Text &error)
{
    if (!ensureRunFolder(error))
        return false;
    // Numbers go up by one a step, so a larger name means a later step; FindAbandoned() sorts by
    // this.
    folder = m_runFolder / PathFromUtf8(std::to_string(m_nextStep++));
    std::error_code failure;
    if (fs::create_directory(folder, failure))
        return true;
    error = CannotKeep(folder, failure);
    return false;
}

void HeldCopies::RemoveStepFolder(const fs::path &folder)
{
    std::error_code ignored;
    if (!folder.empty())
        fs::remove_all(folder, ignored);
}

void HeldCopies::noteArrival(const std::string &name)
{
    Text ignored;
    if (!ensureRunFolder(ignored))
        return;
    std::ofstream out(m_runFolder / kArrivalsName, std::ios::binary | std::ios::app);
    out << name << '\0';
    out.flush();
}

std::vector<HeldCopies::AbandonedRun> HeldCopies::FindAbandoned(const fs::path &soundFolder)
{
    std::vector<AbandonedRun> runs;
    const fs::path root = soundFolder / kFolderName;
    if (!IsPlainFolder(root))
        return runs;
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(root, error)) {
        if (!IsPlainFolder(entry.path()) || !Utf8FromPath(entry.path().filename()).starts_with(kRunPrefix))
            continue;
        AbandonedRun run;
        run.folder = entry.path();
        run.lock = std::make_unique<FileLock>(run.folder / kLockName);
        // A live run holds its lock; a run killed before it made its lock file is gone too.
        if (run.lock->acquire(LockMode::Exclusive, std::chrono::milliseconds(0)) == FileLock::Outcome::Busy)
            continue;
        for (const fs::directory_entry &step : fs::directory_iterator(run.folder, error))
            if (IsPlainFolder(step.path()))
                run.steps.push_back(step.path());
        // Latest step first, by number: 10 comes before 9, which a text comparison would reverse.
        // The leading "0" makes a name that does not start with a digit count as 0, where stoul
        // would throw.
        std::sort(run.steps.begin(), run.steps.end(), [](const fs::path &a, const fs::path &b) {
            return std::stoul("0" + Utf8FromPath(a.filename())) > std::stoul("0" + Utf8FromPath(b.filename()));
        });
        run.arrivals = ReadArrivals(run.folder / kArrivalsName);
        runs.push_back(std::move(run));
    }
    return runs;
}

void HeldCopies::RemoveRun(AbandonedRun &run)
{
    // Released before the delete, as in detach(), since an open lock file can block it.
    run.lock.reset();
    std::error_code ignored;
    fs::remove_all(run.folder, ignored);
    fs::remove(run.folder.parent_path(), ignored);
}

} // namespace vox
