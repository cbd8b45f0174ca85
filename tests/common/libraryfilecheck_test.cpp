#include "common/fileread.h"
#include "common/programfolder.h"
#include "common/savefile.h"
#include "common/sharedlibrary.h"
#include "tests/support/testpaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vox {
namespace {

using ::testing::HasSubstr;

// The system loader maps a cut-short library and the program dies of SIGBUS when it touches the
// missing pages. Each plugin library, cut short, is refused with a reason instead.
TEST(SharedLibrary, ACutShortPluginLibraryIsRefusedWithAReason)
{
    test::TemporaryFolder folder;
    for (const char *name : {"ToneCodec", "HX3301HidDriver", "VoxMedia", "PictureKit"}) {
        const std::string fileName = SharedLibrary::platformFileName(name);
        std::vector<std::uint8_t> whole;
        Text error;
        ASSERT_TRUE(ReadWholeFile(ProgramFolder() / fileName, whole, error)) << error;
        // The whole library loads; kept mapped, as the programs keep the media library, whose
        // dependencies' global state does not survive an unload.
        SharedLibrary original;
        ASSERT_TRUE(original.load(ProgramFolder() / fileName, true)) << original.errorString();

        struct Cut
        {
            std::size_t length;
            const char *says;
        };
        const Cut cuts[] = {
            {0, "no ELF header"},
            {1, "no ELF header"},
            {64, "cut short"},   // the ELF header alone
            {4096, "cut short"}, // the headers and part of the first segment
        };
        for (const Cut &cut : cuts) {
            SCOPED_TRACE(fileName + " cut to " + std::to_string(cut.length));
            const auto damaged = folder / fileName;
            ASSERT_TRUE(SaveFile::writeWhole(damaged, std::span(whole).first(cut.length), error)) << error;
            SharedLibrary library;
            EXPECT_FALSE(library.load(damaged));
            EXPECT_FALSE(library.isLoaded());
            EXPECT_THAT(library.errorString().english(), HasSubstr("Cannot load " + damaged.string()));
            EXPECT_THAT(library.errorString().english(), HasSubstr(cut.says));
        }
    }
}

} // namespace
} // namespace vox
