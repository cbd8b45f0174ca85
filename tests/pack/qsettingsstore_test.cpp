/*
 * Saves and loads PackSettings through QSettingsStore on an ini file in a temporary folder,
 * checking the defaults, the stored names and the number formats. Reading the file back with a
 * plain QSettings ties the test to the stored keys, which a mere save and load would not notice
 * changing.
 */
#include "burner/pack/packsettings.h"
#include "burner/pack/ui/qsettingsstore.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

using namespace qb;

namespace {

class QSettingsStoreTest : public ::testing::Test
{
protected:
    // Gives the same path on each call, so one test can open the file several times.
    QString file() const { return QString::fromStdString((folder / "quickburner.ini").string()); }

    vox::test::TemporaryFolder folder;
};

} // namespace

TEST_F(QSettingsStoreTest, AFreshStoreGivesTheDefaults)
{
    // The file does not exist yet, so each value loaded below is a default.
    QSettings settings(file(), QSettingsStore::Format());
    QSettingsStore store(settings);
    const PackSettings loaded = PackSettings::Load(store);
    EXPECT_EQ(loaded.speechFormat, "APM");
    EXPECT_EQ(loaded.sampleRate, 8000);
    EXPECT_EQ(loaded.systemClock, 6144000);
    EXPECT_EQ(loaded.background, (Rgb{255, 255, 255}));
    EXPECT_EQ(loaded.audioStartAddress, 0u);
    EXPECT_EQ(loaded.imageStartAddress, 0u);
    EXPECT_EQ(loaded.memoryType, PackSettings::Spi);
    EXPECT_TRUE(loaded.audioFiles.empty() && loaded.imageFiles.empty());
}

TEST_F(QSettingsStoreTest, SectionsAndValuesUnderTheirOwnNames)
{
    PackSettings saved;
    saved.speechFormat = "MDM";
    saved.background = {10, 20, 30};
    saved.imageStartAddress = 0x1000;
    saved.memoryType = PackSettings::Nand;
    saved.audioFiles = {"/sounds/a b.wav", "/sounds/c.mp3"};
    saved.imageFiles = {"/pictures/логотип.png"};
    {
        // The block ends the writer's life before the file is opened again; QSettings writes out
        // pending changes when it is destroyed.
        QSettings settings(file(), QSettingsStore::Format());
        QSettingsStore store(settings);
        saved.Save(store);
    }

    QSettings raw(file(), QSettingsStore::Format());
    EXPECT_EQ(raw.value("Optional/Speech Format").toString(), "MDM");
    // Red is the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210.
    EXPECT_EQ(raw.value("Optional/Background Color").toInt(), 1971210);
    EXPECT_EQ(raw.value("Optional/Image Start Address").toInt(), 0x1000);
    EXPECT_EQ(raw.value("Optional/Flash Type").toInt(), 2);
    EXPECT_EQ(raw.value("Audio File List/Count").toInt(), 2);
    // Entries are numbered from 0, so File1 is the second sound.
    EXPECT_EQ(raw.value("Audio File List/File1").toString(), "/sounds/c.mp3");
    EXPECT_EQ(raw.value("Image File List/File0").toString(), QStringLiteral("/pictures/логотип.png"));

    // An empty entry of a stored list is skipped and the list shrinks.
    raw.setValue("Audio File List/Count", 3);
    // The gap is in the middle: loading has to go on past it to reach File2, and not stop at the
    // first empty entry.
    raw.setValue("Audio File List/File1", "");
    raw.setValue("Audio File List/File2", "/sounds/d.wav");
    raw.sync();
    QSettingsStore store(raw);
    const PackSettings loaded = PackSettings::Load(store);
    EXPECT_EQ(loaded.audioFiles, (std::vector<std::string>{"/sounds/a b.wav", "/sounds/d.wav"}));
    EXPECT_EQ(loaded.imageFiles, saved.imageFiles);
    EXPECT_EQ(loaded.background, saved.background);
}
