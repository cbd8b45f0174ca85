/*
 * Detects unsaved changes by serializing the whole workspace and comparing the stamp of those
 * bytes with the one kept by markSaved.
 */
#include "editor/project/projectchanges.h"

#include "editor/project/projectfile.h"

namespace vox {

FileStamp ProjectChanges::fingerprintOf(const Workspace &workspace)
{
    return FileStamp::OfBytes(ProjectFile::Serialize(ProjectFile::ContentOf(workspace)));
}

void ProjectChanges::markSaved(const Workspace &workspace)
{
    m_saved = fingerprintOf(workspace);
}

bool ProjectChanges::hasChanges(const Workspace &workspace) const
{
    // With no project open the answer is false and nothing is serialized.
    return workspace.projectOpen && !fingerprintOf(workspace).sameBytes(m_saved);
}

} // namespace vox
