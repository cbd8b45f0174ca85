#include "burner/driver/cusbcmd.h"
#include "common/programfolder.h"
#include "tests/burner/simenvironment.h"
#include "tests/support/scriptedport.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

using qb::C_USBCmd;
using vox::test::ScriptedPort;

namespace {

// Every operation once, with the result it gave.
std::vector<int> callAll(C_USBCmd &driver)
{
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

TEST(USBCmd, MissingLibraryFallsBackAndSaysSoOnEveryAttempt)
{
    vox::test::TemporaryFolder emptyFolder;
    ScriptedPort port;
    C_USBCmd driver(port, emptyFolder.path());

    EXPECT_EQ(driver.LoadDriver(), 0);
    EXPECT_EQ(callAll(driver), (std::vector<int>{-1, 0, 0, 0}));

    // LoadDriver plus the five operations each tried to load and said so.
    ASSERT_EQ(port.messages.size(), 6u);
    for (const auto &message : port.messages) {
        EXPECT_EQ(message.caption, "Error");
        EXPECT_EQ(message.text, "Load libHX3301HidDriver.so failure!!!");
        EXPECT_EQ(message.icon, vox::MessageIcon::None);
    }
}

TEST(USBCmd, MissingExportFallsBackQuietly)
{
    ScriptedPort port;
    C_USBCmd driver(port, vox::ProgramFolder() / "testdrivers" / "partial");

    EXPECT_EQ(driver.LoadDriver(), 1);
    EXPECT_EQ(callAll(driver), (std::vector<int>{7, 0, 0, 0})) << "Open passes its argument and result through";
    EXPECT_EQ(driver.Open(3), 10);
    EXPECT_TRUE(port.messages.empty());
}

TEST(USBCmd, LoadsOurDriverFromTheProgramFolderOnce)
{
    qb::test::SimEnvironment environment;
    ScriptedPort port;
    C_USBCmd driver(port);

    // The first operation loads the library; the later ones find it loaded.
    const int handle = driver.Open(0);
    EXPECT_GE(handle, 0);
    EXPECT_EQ(driver.LoadDriver(), 1);
    EXPECT_NE(driver.SetFlashInfo(handle, 5, 0), 0);
    driver.Close(handle);
    EXPECT_TRUE(port.messages.empty());
}
