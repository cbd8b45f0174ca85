/*
 * Ties the sound tools to the workspace's library: a library index is resolved to the sound's copy
 * in the sound folder, which is then measured, planned or rewritten. Planning and measuring only
 * read that copy; Apply writes the planned bytes and then updates the library entry. An error from
 * reading, measuring, planning or writing passes through shownWithSoundFolder before it reaches
 * the caller.
 */
#include "editor/soundtools/librarysoundtools.h"

#include "common/pathtext.h"
#include "editor/audio/soundentry.h"
#include "editor/image/usagemeter.h"
#include "editor/project/soundfolder.h"
#include "editor/soundtools/wavsound.h"

namespace vox {
namespace {

Text NoLibrarySound(int index)
{
    //: %1 is the sound's row in the library, from 1
    return VOX_TEXT("CoreTexts", "There is no library sound %1.").arg(index + 1);
}

bool ReadLibrarySound(const Workspace &workspace, int index, WavSound &sound, Text &error)
{
    const CSound *entry = workspace.soundLibrary.entryAt(index);
    if (!entry) {
        error = NoLibrarySound(index);
        return false;
    }
    return WavSound::Read(PathFromUtf8(workspace.soundCopyPath(entry->name)), sound, error);
}

} // namespace

bool MeasureLibrarySound(const Workspace &workspace, int index, const SoundToolSettings &settings,
                         LibrarySoundFigures &figures, Text &error)
{
    WavSound sound;
    if (!ReadLibrarySound(workspace, index, sound, error) || !MeasureSound(sound, settings.thresholdDb, figures.measure, error)) {
        error = workspace.shownWithSoundFolder(error);
        return false;
    }
    // Only the frame count is replaced: FlashBytesSaved looks at nothing but the rate and the
    // length. At 48000 Hz, 96000 frames trimmed to 72000 compare 2000 ms with 1500 ms.
    SoundMeasure trimmed = figures.measure;
    trimmed.frames = TrimRange(figures.measure, settings.padMs).count;
    figures.trimSavesBytes = FlashBytesSaved(figures.measure, trimmed);
    return true;
}

double FlashBytesSaved(const SoundMeasure &before, const SoundMeasure &after)
{
    return EncodedSoundBytes(before.sampleRate, static_cast<double>(before.lengthMs())) -
           EncodedSoundBytes(after.sampleRate, static_cast<double>(after.lengthMs()));
}

LibrarySoundTools::LibrarySoundTools(Workspace &workspace)
    : m_workspace(workspace)
{
}

bool LibrarySoundTools::Plan(int index, SoundTool tool, const SoundToolSettings &settings, SoundEditPlan &plan,
                             Text &error) const
{
    WavSound sound;
    if (ReadLibrarySound(m_workspace, index, sound, error) && PlanSoundEdit(sound, tool, settings, plan, error))
        return true;
    error = m_workspace.shownWithSoundFolder(error);
    return false;
}

bool LibrarySoundTools::Apply(int index, const SoundEditPlan &plan, Text &error)
{
    const CSound *entry = m_workspace.soundLibrary.entryAt(index);
    if (!entry) {
        error = NoLibrarySound(index);
        return false;
    }
    // Held by value, so the name and path stay at hand while the workspace is being changed.
    const CSound old = *entry;
    if (!SoundFolder::WriteCopy(m_workspace, old.name, plan.bytes, error)) {
        error = m_workspace.shownWithSoundFolder(error);
        return false;
    }
    CSound edited;
    // The copy is already written here, so a failure to describe it must not fail the edit. An
    // unreadable entry or a different sample rate falls back to the old entry with the planned
    // length.
    if (MakeSoundEntry(m_workspace.soundCopyPath(old.name), old.name, edited, error)
        && edited.sampleRate == old.sampleRate) {
        // The copy's own figures; the path keeps the text the project stores.
        edited.path = old.path;
        m_workspace.setLibraryEntry(index, edited);
    } else {
        edited = old;
        edited.lengthMs = static_cast<std::int32_t>(plan.after.lengthMs());
        m_workspace.setLibraryEntry(index, edited);
    }
    // Drops whatever MakeSoundEntry may have left, since the edit itself succeeded.
    error = Text();
    return true;
}

int LibraryIndexOf(const CSoundList &library, const std::string &name)
{
    int index = 0;
    for (const CSound &entry : library) {
        if (entry.name == name)
            return index;
        ++index;
    }
    // Names are compared exactly, and of duplicates the first one wins.
    return -1;
}

} // namespace vox
