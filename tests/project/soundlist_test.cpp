/*
 * Exercises inserting, looking up, removing and copying in CSoundList, and the rewriting of entry
 * paths by RebaseSoundPaths. Silences of distinct lengths serve as markers, so a list's order can
 * be read off as plain numbers. Places are zero-based indexes, which shift when an entry is
 * inserted or removed before them.
 */
#include "editor/project/csoundlist.h"
#include "editor/project/workspace.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

std::vector<int> lengthsOf(const CSoundList &list)
{
    std::vector<int> lengths;
    for (const CSound &entry : list)
        lengths.push_back(entry.lengthMs);
    return lengths;
}

TEST(CSoundList, InsertsAtEveryPlace)
{
    CSoundList list;
    EXPECT_EQ(list.addTail(CSound::Silence(2)), 0);
    list.addHead(CSound::Silence(1));
    list.addTail(CSound::Silence(3));
    list.insertBefore(0, CSound::Silence(0));   // before the head: new head
    list.insertAfter(3, CSound::Silence(4));    // after the tail: new tail
    list.insertBefore(std::nullopt, CSound::Silence(-1));
    list.insertAfter(std::nullopt, CSound::Silence(5));
    // Index 1 now holds length 0, since -1 went in front of it, so 99 lands at index 2 and is what
    // removeAt(2) takes out.
    list.insertAfter(1, CSound::Silence(99));
    EXPECT_EQ(lengthsOf(list), (std::vector<int>{-1, 0, 99, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list.entryAt(-1), nullptr);
    EXPECT_EQ(list.entryAt(8), nullptr);
    list.removeAt(2);
    EXPECT_EQ(list.entryAt(2)->lengthMs, 1);
}

TEST(CSoundList, RemovesEveryUseOfAPathFromItsCopyOnly)
{
    CSound a;
    a.kind = 1;
    a.path = "/p/a.wav";
    CSoundList list;
    list.addTail(a);
    list.addTail(CSound::Silence(7));
    list.addTail(a);
    CSoundList copy(list);
    EXPECT_EQ(list.removeAllWithPath("/p/a.wav"), 2);
    EXPECT_EQ(lengthsOf(list), (std::vector<int>{7}));
    EXPECT_EQ(copy.count(), 3);
}

TEST(Workspace, RebaseGivesEveryEntryAPathInTheSoundFolder)
{
    CSoundList list;
    CSound sound;
    sound.kind = 1;
    sound.name = "a.wav";
    sound.path = "/old/place/a.wav";
    list.addTail(sound);
    list.addTail(CSound::Silence(5));
    RebaseSoundPaths(list, "/new/p.vxproj/p.vxproj.sound");
    EXPECT_EQ(list.entryAt(0)->path, "/new/p.vxproj/p.vxproj.sound/a.wav");
    // A silence has an empty name, so its path is the folder and the slash alone.
    EXPECT_EQ(list.entryAt(1)->path, "/new/p.vxproj/p.vxproj.sound/");
}

} // namespace
} // namespace vox
