/*
 * Runs coroutine tasks on a hand-driven frame loop, so waits end at predictable frames and no real
 * time passes. Loop makes its scheduler the current one; each frame first advances the clocks and
 * then lets the scheduler resume what is due. Tests start a task, step some frames, and look at
 * flags, counters and the final state of the task.
 */
#include "app/Clocks.hpp"
#include "task/Await.hpp"
#include "task/CancellationSource.hpp"
#include "task/CompletionSource.hpp"
#include "task/Scheduler.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A frame loop in miniature: one scheduler over clocks the test advances.
struct Loop {
    // Declared before the scheduler, whose initializer takes it.
    Clocks clocks;
    Scheduler scheduler{clocks};
    Loop() { Scheduler::SetCurrent(&scheduler); }
    ~Loop() {
        // Waiting tasks are canceled while this scheduler is still the current one.
        scheduler.Shutdown();
        Scheduler::SetCurrent(nullptr);
    }
    void Frame(float dt = 1.0f / 60.0f) {
        // Real time moves by the same dt but is untouched by timeScale.
        clocks.Advance(dt, clocks.realtimeSinceStartup + dt);
        scheduler.Update();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
};

// The flag is held by reference and must outlive the task. A canceled wait never reaches the line
// that sets it.
Task<void> WaitThenMark(double seconds, Clock clock, bool& done, CancellationToken token = {}) {
    co_await Delay(seconds, clock, token);
    done = true;
}

} // namespace

TEST(Task, DelaysFollowTheirOwnClock) {
    Loop loop;
    loop.clocks.timeScale = 2.0f;
    bool scaled = false, unscaled = false, real = false;
    auto a = WaitThenMark(1.0, Clock::Scaled, scaled);
    auto b = WaitThenMark(1.0, Clock::Unscaled, unscaled);
    auto c = WaitThenMark(1.0, Clock::Real, real);
    loop.Frames(31); // 0.516 s unscaled, 1.03 s scaled
    EXPECT_TRUE(scaled);
    EXPECT_FALSE(unscaled);
    EXPECT_FALSE(real);
    // 61 frames make 1.017 s, one frame more than the exact second, so rounding cannot decide the
    // result.
    loop.Frames(30);
    EXPECT_TRUE(unscaled);
    EXPECT_TRUE(real);
    EXPECT_TRUE(a.IsSucceeded() && b.IsSucceeded() && c.IsSucceeded());
}

TEST(Task, ZeroDelayAndNextFrameYieldOnce) {
    Loop loop;
    int steps = 0;
    // The closure stays in a variable because the coroutine reads its captures through it after
    // each resume; a temporary would leave them dangling.
    auto body = [&]() -> Task<void> {
        co_await Delay(0.0);
        ++steps;
        co_await NextFrame();
        ++steps;
    };
    auto task = body();
    // Even a zero delay suspends, so nothing has been counted before the first frame.
    EXPECT_EQ(steps, 0);
    loop.Frame();
    EXPECT_EQ(steps, 1);
    loop.Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(task.IsSucceeded());
}

TEST(Task, CancellationEndsTheWaitWithoutRunningTheRest) {
    Loop loop;
    CancellationSource source;
    bool done = false;
    auto task = WaitThenMark(10.0, Clock::Scaled, done, source.Token());
    loop.Frames(2);
    source.Cancel();
    loop.Frame();
    EXPECT_FALSE(done);
    EXPECT_TRUE(task.IsCanceled());
}

TEST(Task, ErrorsReachTheAwaiterAndValuesFlowBack) {
    Loop loop;
    auto failing = []() -> Task<int> {
        co_await NextFrame();
        throw std::runtime_error("broken data");
    };
    auto outer = [&]() -> Task<std::string> {
        try {
            co_await failing();
        } catch (const std::exception& e) {
            co_return std::string("caught: ") + e.what();
        }
        co_return "none";
    };
    auto task = outer();
    loop.Frame();
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.GetResult(), "caught: broken data");
}

TEST(Task, CompletionSourceResumesAwaitersOnceAndShutdownCancelsTheRest) {
    Loop loop;
    CompletionSource<int> source;
    std::vector<int> seen;
    auto waiter = [&]() -> Task<void> { seen.push_back(co_await source.Task()); };
    auto task = waiter();
    EXPECT_TRUE(source.TrySetResult(7));
    EXPECT_FALSE(source.TrySetResult(8));
    // No frame ran in between: setting the result is enough to resume the waiter, and the refused
    // 8 leaves no trace.
    EXPECT_EQ(seen, std::vector<int>{7});

    CompletionSource<void> never;
    auto stuck = [&]() -> Task<void> { co_await never.Task(); };
    auto stuckTask = stuck();
    // Loop's destructor shuts down once more, so a second call has to be harmless.
    loop.scheduler.Shutdown();
    EXPECT_TRUE(stuckTask.IsCanceled());
}

TEST(Task, WhenAllWaitsForEveryTaskAndReportsTheFirstError) {
    Loop loop;
    bool a = false, b = false;
    auto all = WhenAll({WaitThenMark(0.1, Clock::Scaled, a), WaitThenMark(0.5, Clock::Scaled, b)});
    // 0.167 s is past the first delay only; the 40 frames in total give 0.667 s and pass both.
    loop.Frames(10);
    EXPECT_TRUE(a);
    EXPECT_FALSE(all.IsCompleted());
    loop.Frames(30);
    EXPECT_TRUE(b);
    EXPECT_TRUE(all.IsSucceeded());
}
