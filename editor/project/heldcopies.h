#pragma once

#include "common/filelock.h"
#include "common/text.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vox {

// The sound copies one editing run keeps aside for Undo and Redo, in a folder of its own inside
// the sound folder (".held/run-…/", one folder a step). They never leave the sound folder's file
// system, so keeping a copy aside or putting it back is a rename or a second name, never a copy,
// and a run that ends unexpectedly leaves them where the next run that opens the project finds
// them and puts back what the project file still names (SoundFolderRecovery).
//
// A run holds the lock of its folder while it lives, which tells a live run's folder from one
// left by a run that is gone. Before a copy comes into the sound folder under a new name, its
// name is noted in the folder's arrivals list, so that a copy whose project file was never saved
// can be told from the user's own files.
class HeldCopies
{
public:
    static constexpr const char *kFolderName = ".held";
    static constexpr const char *kLockName = "run.lock";
    static constexpr const char *kArrivalsName = "arrivals";

    HeldCopies() = default;
    ~HeldCopies();
    HeldCopies(const HeldCopies &) = delete;
    HeldCopies &operator=(const HeldCopies &) = delete;

    // The sound folder (its anchored path) the run's folder is made in when first needed.
    void attach(const std::filesystem::path &soundFolder);
    // Removes the run's folder with every copy in it.
    void detach();

    // A new empty folder for one step's copies.
    bool newStepFolder(std::filesystem::path &folder, Text &error);
    static void RemoveStepFolder(const std::filesystem::path &folder);
    // Best effort: a note that cannot be written (a full disk) leaves at worst a copy that a run
    // ending before its save would leave unnamed; the copy's own write then reports the disk.
    void noteArrival(const std::string &name);

    // The folders of runs that are gone, each locked for the caller until the list goes.
    struct AbandonedRun
    {
        std::filesystem::path folder;
        std::unique_ptr<FileLock> lock;
        std::vector<std::filesystem::path> steps;
        std::vector<std::string> arrivals;
    };
    static std::vector<AbandonedRun> FindAbandoned(const std::filesystem::path &soundFolder);
    static void RemoveRun(AbandonedRun &run);

private:
    bool ensureRunFolder(Text &error);

    std::filesystem::path m_soundFolder;
    std::filesystem::path m_runFolder;
    std::unique_ptr<FileLock> m_lock;
    unsigned m_nextStep = 0;
};

} // namespace vox
