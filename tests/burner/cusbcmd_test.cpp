/*
 * Loads the driver library through C_USBCmd from an empty folder, from one whose library lacks
 * functions, and from the default place. The operations must stay callable in all three: what the
 * library cannot do gives a fallback result instead of a crash. The last two tests use the
 * simulated programmer, so no hardware is needed.
 */
#include "burner/driver/cusbcmd.h"
#include "common/plugins/hx3301functions.h"
#include "common/programfolder.h"
#include "tests/burner/simenvironment.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

using qb::C_USBCmd;

namespace {

// Every operation once, with the result it gave.
std::vector<int> callAll(C_USBCmd &driver)
{
    // The calls below use handle 0 whatever Open returned, so the later operations run even after
    // a failed open.
    std::uint32_t written = 99;
    const std::uint8_t data[4] = {1, 2, 3, 4};
    std::vector<int> results;
    results.push_back(driver.Open(0));
    results.push_back(driver.SetFlashInfo(0, 5, 0));
    results.push_back(driver.InitFlash(0));
    results.push_back(driver.Program(0, data, 4, 0, written));
    driver.Close(0);
    return results;
}

} // namespace

TEST(USBCmd, MissingLibraryFallsBackAndLoadDriverSaysWhy)
{
    vox::test::TemporaryFolder emptyFolder;
    C_USBCmd driver(emptyFolder.path());

    vox::Text error;
    EXPECT_EQ(driver.LoadDriver(&error), 0);
    EXPECT_EQ(error, "Load libHX3301HidDriver.so failure!!!");
    EXPECT_EQ(C_USBCmd::kLoadFailureCaption, "Error");
    EXPECT_EQ(callAll(driver), (std::vector<int>{-1, 0, 0, 0})) << "each operation tries to load and falls back";
}

TEST(USBCmd, MissingExportFallsBackQuietly)
{
    // This library answers Open(0) with 7 and Open(3) with 10, values no fallback gives, so they
    // prove that its own Open ran.
    C_USBCmd driver(vox::ProgramFolder() / "testdrivers" / "partial");

    EXPECT_EQ(driver.LoadDriver(), 1);
    EXPECT_EQ(callAll(driver), (std::vector<int>{7, 0, 0, 0})) << "Open passes its argument and result through";
    EXPECT_EQ(driver.Open(3), 10);
}

// Only a programmer that may still be plugged in is worth another open.
TEST(USBCmd, AnOpenFailureIsFinalWhenNoRetryCanMendIt)
{
    // The same -1 is final or not depending on the library behind it, so the answer cannot come
    // from the number alone.
    qb::test::SimEnvironment environment;
    vox::test::TemporaryFolder emptyFolder;
    C_USBCmd missing(emptyFolder.path());
    C_USBCmd partial(vox::ProgramFolder() / "testdrivers" / "partial");
    C_USBCmd ours;
    ours.LoadDriver();
    partial.LoadDriver();
    EXPECT_TRUE(missing.OpenFailureIsFinal(-1)) << "no library";
    EXPECT_TRUE(partial.OpenFailureIsFinal(-1)) << "a library without the five functions";
    EXPECT_TRUE(ours.OpenFailureIsFinal(qb::hx3301::OpenSettingsError));
    EXPECT_FALSE(ours.OpenFailureIsFinal(-1)) << "not plugged in (yet)";
}

TEST(USBCmd, LoadsOurDriverFromTheProgramFolderOnce)
{
    qb::test::SimEnvironment environment;
    C_USBCmd driver;

    // The first operation loads the library; the later ones find it loaded.
    const int handle = driver.Open(0);
    EXPECT_GE(handle, 0);
    EXPECT_EQ(driver.LoadDriver(), 1);
    // Code 5 is SPI flash, which the simulated chip accepts. The fallback returns 0, so a nonzero
    // result shows that the loaded function ran.
    EXPECT_NE(driver.SetFlashInfo(handle, 5, 0), 0);
    driver.Close(handle);
}
