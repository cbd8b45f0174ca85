#pragma once

#include "burner/download/cquickburnerdlg.h"
#include "burner/download/quickburnerservices.h"
#include "tests/burner/simenvironment.h"
#include "tests/support/scriptedport.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace qb::test {

// The scripted port, also keeping the yes/no questions it was asked.
class WindowPort : public vox::test::ScriptedPort
{
public:
    bool confirm(const vox::Text &caption, const vox::Text &text) override
    {
        questions.push_back({caption.english(), text.english(), vox::MessageIcon::None, text});
        withdrawn = false;
        if (whileAsking)
            whileAsking(); // the user takes a while to answer
        return ScriptedPort::confirm(caption, text) && !withdrawn;
    }
    void withdrawQuestion() override { withdrawn = true; }
    std::vector<Message> questions;
    std::function<void()> whileAsking;
    bool withdrawn = false;
};

// What a window test needs: a simulated programmer, a scripted port, a settings file of its
// own, both converter libraries (stand-ins) and waits that do not sleep.
class WindowFixture
{
public:
    WindowFixture();

    QuickBurnerServices services();
    // The folder of the stand-in converter libraries, or an empty one to make them fail.
    std::filesystem::path converterFolder;
    std::filesystem::path driverFolder;

    // The session's log the window keeps.
    std::filesystem::path logFile() const { return environment.folder() / "state" / "quickburner.log"; }

    // Runs the event loop until `done` holds (or 20 s pass, which fails the test).
    static bool waitUntil(const std::function<bool()> &done);

    // The main window, made from services() on first use.
    CQuickBurnerDlg &window()
    {
        if (!m_window)
            m_window = std::make_unique<CQuickBurnerDlg>(services());
        return *m_window;
    }
    template<typename Widget>
    Widget *child(const char *name)
    {
        auto *widget = window().findChild<Widget *>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    SimEnvironment environment;
    WindowPort port;
    std::unique_ptr<QSettings> settings;
    std::atomic<int> pauses{0};
    std::function<void()> onPause; // on the worker thread
    std::unique_ptr<CQuickBurnerDlg> m_window;
};

} // namespace qb::test
