#pragma once

#include "common/text.h"
#include "editor/project/workspace.h"

#include <string>
#include <vector>

namespace vox {

// What opening a project put right in its sound folder after a run that ended unexpectedly (a
// crash, a kill, a power cut between a change and its save).
struct RecoveryReport
{
    std::vector<std::string> putBack; // copies the project file names, brought back from aside
    std::vector<std::string> removed; // copies a run brought in whose project file never named them

    bool isEmpty() const { return putBack.empty() && removed.empty(); }
    // The message that tells the user; empty when nothing was done.
    Text message() const;
};

// Makes the open project's sound folder agree with its file again, from the copies runs that are
// gone left aside (HeldCopies): a copy the file names that is missing, or whose figures differ
// from the file's, is put back from a held copy whose figures match; a copy such a run brought in
// that the file does not name is removed; then their folders go. Live runs' folders are left
// alone. The caller holds the project's lock exclusively.
RecoveryReport RecoverSoundFolder(const Workspace &workspace);

} // namespace vox
