#include "common/qt/filefilter.h"
#include "common/qt/windowmessagesink.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>

namespace vox {
namespace {

TEST(FileFilter, TheProgramsFiltersBecomeQtFilters)
{
    // Patterns follow the description, unless it ends with them already.
    EXPECT_EQ(ToQtFileFilter("Project Files(*.vxproj)|*.vxproj||"), "Project Files(*.vxproj)");
    EXPECT_EQ(ToQtFileFilter("Sound Files(*.wav,*.mp3,*.wma)|*.wav;*.mp3;*.wma|MP3 Files(*.mp3)|*.mp3||"),
              "Sound Files(*.wav,*.mp3,*.wma) (*.wav *.mp3 *.wma);;MP3 Files(*.mp3)");
    EXPECT_EQ(ToQtFileFilter("MP3/WAV File|*.mp3;*.wav||"), "MP3/WAV File (*.mp3 *.wav)");
    EXPECT_TRUE(ParseFileFilter("").empty());
}

TEST(WindowMessageSink, MessagesFromAnotherThreadAreShownOnTheWindowThreadInOrder)
{
    std::vector<std::string> shown;
    bool allOnWindowThread = true;
    const std::thread::id windowThread = std::this_thread::get_id();
    WindowMessageSink sink([&](const WindowMessageSink::Message &message) {
        shown.push_back(message.text);
        allOnWindowThread = allOnWindowThread && std::this_thread::get_id() == windowThread;
    });
    std::thread worker([&sink] {
        for (int i = 0; i < 100; ++i)
            sink.showMessage("c", std::to_string(i), MessageIcon::None);
    });
    worker.join(); // the worker never waited for the window thread
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(sink.isIdle());
    QSignalSpy drained(&sink, &WindowMessageSink::drained);
    ASSERT_TRUE(drained.wait(5000));
    ASSERT_EQ(shown.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], std::to_string(i));
    EXPECT_TRUE(allOnWindowThread);
    EXPECT_TRUE(sink.isIdle());
}

} // namespace
} // namespace vox
