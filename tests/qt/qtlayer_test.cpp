#include "common/qt/filefilter.h"
#include "common/qt/qtuserport.h"
#include "common/qt/windowmessagesink.h"
#include "common/qt/workerthread.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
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
        shown.push_back(message.text.english());
        allOnWindowThread = allOnWindowThread && std::this_thread::get_id() == windowThread;
    });
    std::thread worker([&sink] {
        for (int i = 0; i < 100; ++i)
            sink.showMessage(Text::verbatim("c"), Text::verbatim(std::to_string(i)), MessageIcon::None);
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

// Both programs' port: a box is never opened over another. Two messages from a worker and one
// sent from the window thread while the first box is open are shown one after the other, in the
// order they were sent.
TEST(QtUserPort, MessagesAreShownOneAfterAnotherInTheOrderSent)
{
    QtUserPort port;
    std::vector<std::string> shown;
    int mostOpen = 0;
    QPointer<QMessageBox> current;
    int ticksOpen = 0;
    QTimer user; // looks at the screen every few milliseconds and closes each box after a while
    QObject::connect(&user, &QTimer::timeout, [&] {
        int open = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox *>(widget) && widget->isVisible();
        mostOpen = std::max(mostOpen, open);
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box != current) {
            current = box;
            ticksOpen = 0;
            shown.push_back(box->text().toStdString());
            if (shown.size() == 1) // while the first box is open, the window thread sends one too
                QTimer::singleShot(0, [&port] { port.showMessage(Text::verbatim("c"), Text::verbatim("third"), MessageIcon::Warning); });
        }
        if (++ticksOpen == 5)
            box->accept();
    });
    user.start(5);

    std::thread worker([&port] {
        port.showMessage(Text::verbatim("c"), Text::verbatim("first"), MessageIcon::Information);
        port.showMessage(Text::verbatim("c"), Text::verbatim("second"), MessageIcon::Error);
    });
    worker.join(); // the worker never waited for a box

    QElapsedTimer clock;
    clock.start();
    while (shown.size() < 3 || QApplication::activeModalWidget()) {
        ASSERT_LT(clock.elapsed(), 10000) << shown.size() << " boxes seen";
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(mostOpen, 1);
}

// A second start while work runs is refused at once: the window thread never waits for a
// running worker (the work here would wait for ever for the test to let it go).
TEST(WorkerThread, StartWhileWorkRunsIsRefusedWithoutWaiting)
{
    WorkerThread thread;
    QSignalSpy finished(&thread, &WorkerThread::finished);
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    ASSERT_TRUE(thread.start([&] {
        ++runs;
        while (!release)
            std::this_thread::yield();
    }));
    EXPECT_TRUE(thread.isRunning());
    EXPECT_FALSE(thread.start([&] { ++runs; }));
    release = true;
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(runs, 1);

    // Once finished has been sent, the next work starts.
    EXPECT_TRUE(thread.start([&] { ++runs; }));
    thread.waitWithEvents();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(finished.count(), 2);
}

} // namespace
} // namespace vox
