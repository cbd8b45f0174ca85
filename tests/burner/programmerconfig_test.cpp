// Choosing the programmer: the list, the setting each entry makes, saving it where the driver
// reads it, trying a choice; and the session's log.
#include "burner/download/sessionlog.h"
#include "burner/driver/cusbcmd.h"
#include "burner/driver/programmercatalog.h"
#include "burner/driver/programmerconfig.h"
#include "tests/burner/simenvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace qb;
using qb::test::SimEnvironment;

namespace {

// A file that cannot be opened gives an empty text, so a missing file fails the comparison instead
// of throwing.
std::string readText(const std::filesystem::path &file)
{
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace

TEST(ProgrammerCatalog, EntriesMakeSettingsAndSettingsFindTheirEntries)
{
    EXPECT_EQ(ProgrammerCatalog::Entries({"sim"}).size(), 1u) << "no flashrom back end, no flashrom programmers";
    const auto entries = ProgrammerCatalog::Entries({"sim", "flashrom"});
    ASSERT_GT(entries.size(), 4u);
    EXPECT_EQ(entries[0].kind, "sim");
    struct Case { std::string setting; std::string name; std::string field; };
    // Each setting must survive the round trip through Find and Setting unchanged. Only the colon
    // right after the programmer's name separates: in the serprog case the one before 115200 stays
    // part of the field.
    for (const Case &c : std::vector<Case>{{"sim", "", ""},
                                           {"sim:/tmp/chip.bin", "", "/tmp/chip.bin"},
                                           {"flashrom:ch341a_spi", "ch341a_spi", ""},
                                           {"flashrom:serprog:dev=/dev/ttyUSB0:115200", "serprog", "dev=/dev/ttyUSB0:115200"}}) {
        const auto found = ProgrammerCatalog::Find(entries, c.setting);
        ASSERT_TRUE(found) << c.setting;
        // Find gives a pair: the index into the entries it was handed, and the text that follows
        // the name. The index is good only for that same list.
        EXPECT_EQ(entries[found->first].name, c.name) << c.setting;
        EXPECT_EQ(found->second, c.field) << c.setting;
        EXPECT_EQ(ProgrammerCatalog::Setting(entries[found->first], found->second), c.setting);
    }
    // Near misses: "ch341a_spix" shows that a name has to match in full, and "simulated" that
    // "sim" must be followed by a colon or the end.
    for (const char *unknown : {"", "usb", "flashrom:ch341a_spix", "simulated"})
        EXPECT_FALSE(ProgrammerCatalog::Find(entries, unknown)) << unknown;
}

TEST(ProgrammerConfig, SavingReplacesTheChoiceAndKeepsTheOtherLines)
{
    SimEnvironment environment;
    // No file has been saved yet, and that reads as an empty choice.
    EXPECT_EQ(ProgrammerConfig::Saved(), "");
    vox::Text error;
    ASSERT_TRUE(ProgrammerConfig::Save("sim", error)) << error; // the folder is made
    EXPECT_EQ(readText(ProgrammerConfig::File()), "RK4500_PROGRAMMER=sim\n");

    // Two assignments, one with spaces around its name and its equals sign. Save must recognise
    // both, drop them and put a single new line at the end, while the comment and the size line
    // stay in order.
    std::ofstream(ProgrammerConfig::File()) << "# mine\nRK4500_SIM_SIZE=4M\n RK4500_PROGRAMMER = sim\nRK4500_PROGRAMMER=old\n";
    ASSERT_TRUE(ProgrammerConfig::Save("flashrom:ch341a_spi", error)) << error;
    EXPECT_EQ(readText(ProgrammerConfig::File()), "# mine\nRK4500_SIM_SIZE=4M\nRK4500_PROGRAMMER=flashrom:ch341a_spi\n");
    EXPECT_EQ(ProgrammerConfig::Saved(), "flashrom:ch341a_spi");
}

TEST(ProgrammerConfig, TryingAChoiceOpensItAndLeavesTheEnvironmentAsItWas)
{
    SimEnvironment environment;
    environment.set("RK4500_SIM_SIZE", "2M");
    // The dereference needs RK4500_PROGRAMMER to be set already, which SimEnvironment has to have
    // done by now.
    const std::string before = *ProgrammerConfig::FromEnvironment();
    C_USBCmd driver;
    const auto chip = environment.folder() / "tried.bin";
    // Try returns the reason of a failure, so an empty text means the programmer opened.
    EXPECT_EQ(ProgrammerConfig::Try(driver, "sim:" + chip.string()), "");
    // The size is in megabits: 2 * 1024 * 1024 / 8 = 262144 bytes. The file exists because Try
    // really opened the simulated chip.
    EXPECT_EQ(std::filesystem::file_size(chip), 262144u);
    EXPECT_EQ(ProgrammerConfig::Try(driver, "usb"), "RK4500_PROGRAMMER must be sim[:PATH] or flashrom:PROGRAMMER[:PARAMS], not \"usb\"");
    EXPECT_EQ(ProgrammerConfig::FromEnvironment(), before);

    environment.set("RK4500_SIM_FAULTS", "unplugged");
    EXPECT_EQ(ProgrammerConfig::Try(driver, "sim"), "the simulated programmer is unplugged");
    // The other starting state: with no variable set, Try must remove the one it used, not leave
    // "sim" behind.
    environment.unset("RK4500_PROGRAMMER");
    environment.unset("RK4500_SIM_FAULTS");
    EXPECT_EQ(ProgrammerConfig::Try(driver, "sim"), "");
    EXPECT_FALSE(ProgrammerConfig::FromEnvironment());
}

TEST(SessionLog, LivesInTheStateFolder)
{
    SimEnvironment environment;
    environment.set("XDG_STATE_HOME", (environment.folder() / "state").string());
    const auto file = SessionLog::DefaultFile();
    EXPECT_EQ(file, environment.folder() / "state" / "rk4500-speechkit" / "quickburner.log");
    {
        // The inner scope ends this session before the next one opens the same file.
        SessionLog log(file);
        // An entry takes one line, so the line break inside the message is expected back as " | ".
        log.append("Download Fail\r\nReason: the simulated erase fails");
    }
    SessionLog next(file); // a new session goes on after the last one's lines
    next.append("Connected");
    // Read while the second log is still open, so append must have brought its line to the file
    // before returning.
    const std::string text = readText(file);
    EXPECT_NE(text.find("  Download Fail | Reason: the simulated erase fails\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  Connected\n"), std::string::npos) << text;

    // An empty path means no log; the append passes by doing nothing and not throwing.
    SessionLog none({});
    none.append("goes nowhere");
}
