#pragma once

#include "common/filestamp.h"
#include "editor/project/workspace.h"

namespace vox {

// Whether the open project holds changes of its own: whether what its file would now be
// differs from what it was when the project was last read or saved. Comparing the content, not
// counting edits, lets an edit and its undoing cancel out and needs no command to report itself.
class ProjectChanges
{
public:
    // The workspace as it now is counts as saved.
    void markSaved(const Workspace &workspace);
    bool hasChanges(const Workspace &workspace) const;

private:
    static FileStamp fingerprintOf(const Workspace &workspace);

    FileStamp m_saved;
};

} // namespace vox
