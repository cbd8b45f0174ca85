// The sound output's thread: a task that outlives its answer time, and the end of the thread while
// a task hangs.
#include "editor/preview/answeringthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace vox {
namespace {

using namespace std::chrono_literals;

constexpr auto kAnswerTime = 100ms;

TEST(AnsweringThread, ALateTaskFailsLaterCallsAtOnceUntilItEnds)
{
    AnsweringThread thread("test", kAnswerTime);
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    EXPECT_FALSE(thread.run([opened] { opened.wait(); }));

    bool queuedBehind = false;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(thread.run([&] { queuedBehind = true; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, kAnswerTime) << "fails at once";

    gate.set_value();
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(thread.run([] {}));
    EXPECT_FALSE(queuedBehind) << "nothing was queued behind the late task";
}

// A task that ends about when its caller gives up: the next calls work again soon after.
TEST(AnsweringThread, ATaskEndingAboutItsAnswerTimeLeavesTheThreadUsable)
{
    AnsweringThread thread("test", kAnswerTime);
    for (int round = 0; round < 5; ++round) {
        thread.run([] { std::this_thread::sleep_for(kAnswerTime); });
        const auto end = std::chrono::steady_clock::now() + 2s;
        bool answered = false;
        while (!answered && std::chrono::steady_clock::now() < end)
            answered = thread.run([] {});
        EXPECT_TRUE(answered) << "round " << round;
    }
}

TEST(AnsweringThread, EndsWithinTheAnswerTimeWhileATaskHangs)
{
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    auto used = std::make_shared<std::atomic<bool>>(false);
    std::promise<void> ended;
    std::future<void> taskEnded = ended.get_future();
    auto thread = std::make_unique<AnsweringThread>("test", kAnswerTime);
    thread->post([opened, used, &ended] {
        opened.wait();
        *used = true; // what a task captured lives on after the thread object
        ended.set_value();
    });

    const auto start = std::chrono::steady_clock::now();
    thread.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5 * kAnswerTime);

    gate.set_value();
    EXPECT_EQ(taskEnded.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(*used);
}

TEST(AnsweringThread, RunsPostedTasksInOrderBeforeItEnds)
{
    std::vector<int> order;
    {
        AnsweringThread thread("test", 2000ms);
        for (int i = 0; i < 3; ++i)
            thread.post([&order, i] { order.push_back(i); });
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

} // namespace
} // namespace vox
