// The widget suites' main: a QApplication on the offscreen platform (unless the caller chose
// another, as the screenshot script does), then every test.
#include <QApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char *argv[])
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
#if defined(__SANITIZE_THREAD__)
    // Qt converts large pictures (the offscreen window's backing store) in parts on its global
    // pool, whose threads pass the parts along under Qt's own lock and in functions without
    // exported names, which no suppression can name. One pool thread keeps Qt's hand-over to the
    // enqueueing side, which tests/tsan.supp names.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
