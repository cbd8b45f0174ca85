#include "editor/session/soundrecovery.h"

#include "common/filemove.h"
#include "common/nofollowfolder.h"
#include "common/pathtext.h"
#include "editor/audio/soundentry.h"
#include "editor/project/heldcopies.h"

#include <set>

namespace vox {
namespace {

namespace fs = std::filesystem;

enum class CopyFit { Missing, Matches, Differs, Unreadable };

// How the file at `path` fits the figures the project file gives `entry`.
CopyFit FitOf(const fs::path &path, const CSound &entry)
{
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error)))
        return CopyFit::Missing;
    CSound found;
    Text reason;
    if (!MakeSoundEntry(Utf8FromPath(path), entry.name, found, reason))
        return CopyFit::Unreadable;
    const bool same = found.sampleRate == entry.sampleRate && found.bitsPerSample == entry.bitsPerSample &&
                      found.stereo == entry.stereo && found.lengthMs == entry.lengthMs;
    return same ? CopyFit::Matches : CopyFit::Differs;
}

// The held copy of `entry` to put back: the first whose figures match, or for a missing copy the
// newest there is.
fs::path HeldCopyFor(const HeldCopies::AbandonedRun &run, const CSound &entry, CopyFit inPlace)
{
    fs::path newest;
    for (const fs::path &step : run.steps) {
        const fs::path held = step / PathFromUtf8(entry.name);
        const CopyFit fit = FitOf(held, entry);
        if (fit == CopyFit::Matches)
            return held;
        if (fit != CopyFit::Missing && newest.empty())
            newest = held;
    }
    return inPlace == CopyFit::Missing ? newest : fs::path();
}

bool PutBack(const fs::path &held, const fs::path &copy, CopyFit inPlace)
{
    if (inPlace == CopyFit::Missing)
        return MoveWithoutReplacing(held, copy) == 0;
    std::error_code error;
    fs::rename(held, copy, error); // replaces the copy whose figures are wrong
    return !error;
}

void Recover(const Workspace &workspace, const fs::path &folder, HeldCopies::AbandonedRun &run, RecoveryReport &report)
{
    std::set<std::string> named;
    for (const CSound &entry : workspace.soundLibrary) {
        named.insert(entry.name);
        const fs::path copy = folder / PathFromUtf8(entry.name);
        const CopyFit inPlace = FitOf(copy, entry);
        if (inPlace == CopyFit::Matches || inPlace == CopyFit::Unreadable)
            continue;
        const fs::path held = HeldCopyFor(run, entry, inPlace);
        if (!held.empty() && PutBack(held, copy, inPlace))
            report.putBack.push_back(entry.name);
    }
    NoFollowFolder sounds;
    if (!sounds.open(folder / "."))
        return;
    std::error_code error;
    for (const std::string &name : run.arrivals) {
        if (!named.contains(name) && fs::exists(fs::symlink_status(folder / PathFromUtf8(name), error)) &&
            sounds.remove(name))
            report.removed.push_back(name);
    }
}

std::string NameList(const std::vector<std::string> &names)
{
    std::string list;
    for (const std::string &name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

} // namespace

Text RecoveryReport::message() const
{
    if (isEmpty())
        return {};
    //: Shown on opening a project that a run which ended unexpectedly left half-changed
    Text text = VOX_TEXT("CoreTexts", "The project was left in the middle of a change by a run that ended unexpectedly. "
                                      "Its sound folder was put right:");
    if (!putBack.empty())
        //: %1 and %2: the text so far and the list of sound files
        text = VOX_TEXT("CoreTexts", "%1\nput back: %2").arg(text).arg(NameList(putBack));
    if (!removed.empty())
        //: %1 and %2: the text so far and the list of sound files the project does not name
        text = VOX_TEXT("CoreTexts", "%1\nremoved, as the project does not name them: %2").arg(text).arg(NameList(removed));
    return text;
}

RecoveryReport RecoverSoundFolder(const Workspace &workspace)
{
    RecoveryReport report;
    if (workspace.soundFolderAnchor.empty())
        return report; // only a held folder is put right: never one a link leads to
    const fs::path folder = PathFromUtf8(workspace.soundFolderAnchor);
    std::vector<HeldCopies::AbandonedRun> runs = HeldCopies::FindAbandoned(folder);
    for (HeldCopies::AbandonedRun &run : runs) {
        Recover(workspace, folder, run, report);
        HeldCopies::RemoveRun(run);
    }
    return report;
}

} // namespace vox
