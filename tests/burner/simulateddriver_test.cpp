/*
 * Opens, erases and programs a simulated chip through the driver, then reads the chip's file to
 * see what really arrived. A session runs from Open to Close, and the handle from Open goes into
 * the calls between them. SetFlashInfo, InitFlash and Program answer 0 for failure, while Open
 * answers 0 or more for success. The last two tests check where settings come from: the
 * environment, then the config file, then a default.
 */
#include "burner/driver/cusbcmd.h"
#include "common/plugins/hx3301functions.h"
#include "common/programmersettings.h"
#include "plugins/programmer/simfaults.h"
#include "tests/burner/simenvironment.h"

#include <gtest/gtest.h>

#include <fstream>

using qb::C_USBCmd;
using qb::test::PatternBytes;
using qb::test::ReadBytes;
using qb::test::SimEnvironment;

namespace {

class SimulatedDriver : public ::testing::Test
{
protected:
    void SetUp() override { environment.set("RK4500_SIM_SIZE", "2M"); }

    int program(int handle, const std::vector<std::uint8_t> &data, std::uint32_t address, std::uint32_t &written)
    {
        return driver.Program(handle, data.data(), std::uint32_t(data.size()), address, written);
    }

    SimEnvironment environment;
    C_USBCmd driver;
    // The 2M of SetUp counts bits: 2 * 1024 * 1024 / 8 = 262144 bytes.
    static constexpr std::uint32_t ChipSize = 262144;
};

} // namespace

TEST_F(SimulatedDriver, BehavesLikeNorFlash)
{
    const int handle = driver.Open(0);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(driver.Open(0), qb::hx3301::OpenBusyError) << "one session at a time";
    EXPECT_EQ(driver.SetFlashInfo(handle, 4, 0), 0) << "the chip is SPI flash";
    EXPECT_NE(driver.SetFlashInfo(handle, 5, 0), 0);
    ASSERT_NE(driver.InitFlash(handle), 0);

    std::uint32_t written = 0;
    const std::vector<std::uint8_t> first = {0xF0, 0x0F, 0x55};
    EXPECT_NE(program(handle, first, 100, written), 0);
    EXPECT_EQ(written, 3u);

    // Programming over programmed cells only clears bits, and the read-back shows the damage.
    const std::vector<std::uint8_t> second = {0x0F, 0xFF, 0xAA};
    // Each byte ends as old AND new: 0xF0 & 0x0F = 0x00, 0x0F & 0xFF = 0x0F, 0x55 & 0xAA = 0x00.
    // The first and third are not what was asked for, so the call fails although it changed the
    // chip.
    EXPECT_EQ(program(handle, second, 100, written), 0);

    // Past the end nothing is written.
    EXPECT_EQ(program(handle, first, ChipSize - 2, written), 0);
    EXPECT_EQ(written, 0u);
    driver.Close(handle);

    const auto chip = ReadBytes(environment.chipFile());
    ASSERT_EQ(chip.size(), ChipSize);
    EXPECT_EQ(std::vector<std::uint8_t>(chip.begin() + 100, chip.begin() + 103),
              (std::vector<std::uint8_t>{0x00, 0x0F, 0x00}));
    EXPECT_EQ(chip[99], 0xFF);
    EXPECT_EQ(chip[ChipSize - 1], 0xFF);
}

TEST_F(SimulatedDriver, EraseSetsEveryByteAndCallsNeedTheOpenHandle)
{
    // The pattern holds no 0xFF, so the comparison at the end proves that the erase changed every
    // byte.
    environment.write("chip.bin", PatternBytes(ChipSize));
    std::uint32_t written = 0;
    EXPECT_EQ(driver.InitFlash(0), 0) << "no session yet";

    const int handle = driver.Open(0);
    EXPECT_EQ(driver.InitFlash(handle + 1), 0);
    EXPECT_EQ(program(handle + 1, {1}, 0, written), 0);
    EXPECT_NE(driver.InitFlash(handle), 0);
    driver.Close(handle);
    EXPECT_EQ(ReadBytes(environment.chipFile()), std::vector<std::uint8_t>(ChipSize, 0xFF));
}

TEST_F(SimulatedDriver, FaultsDoWhatTheySay)
{
    std::uint32_t written = 0;
    // The numbers count calls: the first two opens fail, the second Program fails, and the third
    // stops at 8 of its 16 bytes.
    environment.set("RK4500_SIM_FAULTS", "open-fails=2,write-fails=2,write-short=3");
    EXPECT_EQ(driver.Open(0), -1);
    EXPECT_EQ(driver.Open(0), -1);
    const int handle = driver.Open(0);
    ASSERT_GE(handle, 0);
    driver.InitFlash(handle);
    const auto data = PatternBytes(16);
    EXPECT_NE(program(handle, data, 0, written), 0);
    EXPECT_EQ(program(handle, data, 16, written), 0);
    // A short write still answers success, so a caller has to compare `written` with the size it
    // asked for.
    EXPECT_NE(program(handle, data, 32, written), 0);
    EXPECT_EQ(written, 8u) << "the short write reports what reached the chip";
    driver.Close(handle);

    // A new session counts its opens afresh.
    EXPECT_EQ(driver.Open(0), -1);
    driver.Close(-1);

    // Unplugged may change; a fault list that cannot be read is a settings error.
    for (const auto &[faults, answer] : {std::pair{"unplugged", -1}, {"bogus", qb::hx3301::OpenSettingsError},
                                         {"open-fails=x", qb::hx3301::OpenSettingsError}}) {
        environment.set("RK4500_SIM_FAULTS", faults);
        EXPECT_EQ(driver.Open(0), answer) << faults;
        driver.Close(-1);
    }
    environment.set("RK4500_SIM_FAULTS", "set-info-fails,erase-fails,no-erase");
    const int faulty = driver.Open(0);
    // Without faults code 5 is accepted, as in the first test, so this 0 comes from
    // set-info-fails.
    EXPECT_EQ(driver.SetFlashInfo(faulty, 5, 0), 0);
    EXPECT_EQ(driver.InitFlash(faulty), 0);
    driver.Close(faulty);
}

TEST(ProgrammerSettings, EnvironmentWinsOverTheConfigFile)
{
    SimEnvironment environment;
    const auto confFile = qb::programmer::ProgrammerSettings::configFile();
    EXPECT_EQ(confFile, environment.folder() / "config" / "rk4500-speechkit" / "programmer.conf");
    std::filesystem::create_directories(confFile.parent_path());
    // The reader has to skip the comment line and drop the spaces around name and value. The
    // temporary stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(confFile) << "# our programmer\n RK4500_PROGRAMMER = flashrom:ch341a_spi\nRK4500_SIM_SIZE=4M\n";

    using qb::programmer::ProgrammerSettings;
    EXPECT_EQ(ProgrammerSettings::value("RK4500_PROGRAMMER"), "sim:" + environment.chipFile().string());
    environment.unset("RK4500_PROGRAMMER");
    EXPECT_EQ(ProgrammerSettings::value("RK4500_PROGRAMMER"), "flashrom:ch341a_spi");
    // The SimEnvironment constructor unset this name, so the file's value shows through.
    EXPECT_EQ(ProgrammerSettings::value("RK4500_SIM_SIZE"), "4M");
    EXPECT_EQ(ProgrammerSettings::value("RK4500_SIM_FAULTS"), std::nullopt);
}

TEST(ProgrammerSettings, SimulatorChipDefaultsToTheDataFolder)
{
    SimEnvironment environment;
    environment.set("RK4500_PROGRAMMER", "sim");
    C_USBCmd driver;
    // A bare "sim" names no file and no size is set, so opening creates a 64M chip: 64 * 1024 *
    // 1024 / 8 = 8 MiB.
    driver.Close(driver.Open(0));
    EXPECT_EQ(std::filesystem::file_size(environment.folder() / "data" / "rk4500-speechkit" / "simflash.bin"),
              8u * 1024 * 1024);
}
