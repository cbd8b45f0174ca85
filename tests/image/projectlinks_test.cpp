// A project folder can come from elsewhere, links included: whatever vxtool deletes or writes in
// it, a file outside the project is never touched through a symbolic link.
#include "common/wavwriter.h"
#include "tests/support/programrun.h"
#include "tests/support/testpaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>

namespace vox {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Writes a tenth of a second of a sine wave at 8000 Hz. It returns void because ASSERT_TRUE needs
// that; a failure ends only this helper, not the test that called it.
void WriteSound(const fs::path &path)
{
    std::vector<std::int16_t> samples(800);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(6000 * std::sin(0.1 * double(i)));
    Text error;
    ASSERT_TRUE(WavWriter::Write(path, 8000, samples, error)) << error;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path &folder)
{
    // Keyed by name, so comparing two of these maps shows a file that was added, deleted or
    // changed.
    std::map<std::string, std::string> contents;
    for (const std::string &name : test::NamesIn(folder)) {
        const std::vector<std::uint8_t> bytes = test::ReadFileBytes(folder / name);
        contents[name] = std::string(bytes.begin(), bytes.end());
    }
    return contents;
}

// A project whose library holds victim.wav, and a folder "outside" holding a victim.wav of its
// own, an encoded file and an image that the links of each case point to.
struct LinkedProject
{
    // Goes through vxtool itself to make the project and add the sound, so the folders are laid
    // out as the program makes them. A constructor cannot use ASSERT, so a failed step is reported
    // and the rest still runs.
    LinkedProject()
    {
        fs::create_directories(outside());
        WriteSound(folder / "victim.wav");
        WriteSound(folder / "new.wav");
        EXPECT_EQ(test::RunVxtool({"new", (folder / "p.vxproj").string()}).exitCode, 0);
        EXPECT_EQ(test::RunVxtool({"add", project(), (folder / "victim.wav").string()}).exitCode, 0);
        // The names match those the commands work with, so a delete or write that followed a link
        // would hit one of these files. Each has its own text, which makes an overwrite visible.
        for (const char *name : {"victim.wav", "victim.wav.rbf", "new.wav", "image.bin"})
            std::ofstream(outside() / name) << "the user's own " << name;
    }

    fs::path outside() const { return folder / "outside"; }
    // The project file lies in a folder of the same name; the sound folder and the image take
    // their names from the file, with ".sound" and ".bin" added.
    std::string project() const { return (folder / "p.vxproj" / "p.vxproj").string(); }
    fs::path soundFolder() const { return project() + ".sound"; }
    void linkSoundFolder() const
    {
        // The real folder has to go first, as a link cannot be created where something already
        // exists.
        fs::remove_all(soundFolder());
        fs::create_directory_symlink(outside(), soundFolder());
    }
    void linkInSoundFolder(const std::string &name) const
    {
        // Removing a name that is not there is no error, so this also serves for new.wav and
        // victim.wav.rbf, which the project may not hold yet.
        fs::remove(soundFolder() / name);
        fs::create_symlink(outside() / name, soundFolder() / name);
    }
    void linkImage() const { fs::create_symlink(outside() / "image.bin", project() + ".bin"); }

    test::TemporaryFolder folder;
};

TEST(ProjectLinks, NothingOutsideIsDeletedOrWrittenThroughALink)
{
    using Words = std::vector<std::string>;
    // A linked sound folder makes the command refuse with exit code 1. A single linked file lets
    // it succeed with 0, because the link can be deleted or replaced without touching its target.
    const struct
    {
        const char *link;
        // Holds either a lambda or a pointer to a member function. The project is passed as const,
        // so the link helpers have to be const as well.
        std::function<void(const LinkedProject &)> arrange;
        std::function<Words(const LinkedProject &)> command;
        int exitCode;
    } cases[] = {
        {"sound folder, remove", &LinkedProject::linkSoundFolder,
         [](const LinkedProject &p) { return Words{"remove", p.project(), "victim.wav"}; }, 1},
        {"sound folder, empty", &LinkedProject::linkSoundFolder,
         [](const LinkedProject &p) { return Words{"empty", p.project()}; }, 1},
        {"sound folder, add", &LinkedProject::linkSoundFolder,
         [](const LinkedProject &p) { return Words{"add", p.project(), (p.folder / "new.wav").string()}; }, 1},
        {"sound folder, compile", &LinkedProject::linkSoundFolder,
         [](const LinkedProject &p) { return Words{"compile", p.project()}; }, 1},
        {"copy, remove", [](const LinkedProject &p) { p.linkInSoundFolder("victim.wav"); },
         [](const LinkedProject &p) { return Words{"remove", p.project(), "victim.wav"}; }, 0},
        {"copy, add", [](const LinkedProject &p) { p.linkInSoundFolder("new.wav"); },
         [](const LinkedProject &p) { return Words{"add", p.project(), (p.folder / "new.wav").string()}; }, 0},
        {"encoded file, compile", [](const LinkedProject &p) { p.linkInSoundFolder("victim.wav.rbf"); },
         [](const LinkedProject &p) { return Words{"compile", p.project()}; }, 0},
        {"image, compile", &LinkedProject::linkImage,
         [](const LinkedProject &p) { return Words{"compile", p.project()}; }, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        // A new project for each case, so that no link or deleted file of an earlier case is left
        // over.
        const LinkedProject project;
        // Taken before the links are made, while the outside folder is as the constructor left it.
        const auto before = Contents(project.outside());
        c.arrange(project);
        const test::ProgramOutcome run = test::RunVxtool(c.command(project));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(Contents(project.outside()), before);
        if (c.exitCode != 0) {
            // A refused command leaves the linked folder in place, so the search for leftover
            // links below would fail and is skipped.
            EXPECT_THAT(run.err, HasSubstr("is a symbolic link: nothing is written or deleted through it."));
            continue;
        }
        // What the command wrote or deleted in the link's place was the link itself.
        for (const fs::path &inside : {fs::path(project.project()).parent_path(), project.soundFolder()}) {
            // Both folders are searched because the image lies beside the project file, while the
            // copies and encoded files lie in the sound folder.
            for (const std::string &name : test::NamesIn(inside))
                EXPECT_FALSE(fs::is_symlink(inside / name)) << name;
        }
    }
}

} // namespace
} // namespace vox
