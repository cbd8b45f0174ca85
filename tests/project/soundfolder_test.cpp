#include "editor/project/soundfolder.h"

#include "tests/support/programrun.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <unistd.h>

namespace vox {
namespace {

using FileNames = std::vector<std::string>;

// What runs killed outright leave in the sound folder goes with the next run that works there:
// the temporary files of processes that are gone at once, the encoded files once no compile
// holds the folder. Sounds, files of running processes and anything else stay.
TEST(SoundFolder, TheNextRunRemovesWhatKilledRunsLeft)
{
    test::TemporaryFolder folder;
    const std::string gone = std::to_string(test::FinishedProcessId());
    const std::string alive = std::to_string(::getpid());
    for (const std::string &name : FileNames{"a.wav", "a.wav.rbf", "a.wav.rbf.h", "a.wav.saving-" + gone,
                                    "b.wav.rbf.saving-" + gone, "b.wav.saving-" + alive, "notes.txt"})
        std::ofstream(folder / name) << "x";

    std::optional<SoundFolder> compiling(std::in_place);
    ASSERT_TRUE(compiling->open(folder.path().string()));
    compiling->holdForCompile();
    SoundFolder next;
    ASSERT_TRUE(next.open(folder.path().string()));
    next.removeLeftovers();
    EXPECT_EQ(test::NamesIn(folder.path()), (FileNames{"a.wav", "a.wav.rbf", "a.wav.rbf.h", "b.wav.saving-" + alive,
                                                   "notes.txt"}));

    compiling.reset();
    SoundFolder afterwards;
    ASSERT_TRUE(afterwards.open(folder.path().string()));
    afterwards.removeLeftovers();
    EXPECT_EQ(test::NamesIn(folder.path()), (FileNames{"a.wav", "b.wav.saving-" + alive, "notes.txt"}));
}

} // namespace
} // namespace vox
