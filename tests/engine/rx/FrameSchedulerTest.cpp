/*
 * Drives a frame scheduler with fixed 1/60 s frames and records the frame numbers in which its
 * callbacks run. Timers and intervals accumulate frame time, scaled by default or unscaled on
 * request, while the per-frame streams follow the phases of the loop. The returned handle owns the
 * registration, so each test keeps it for as long as the callback should stay alive. Frame numbers
 * are compared exactly, which works because no real clock is involved.
 */
#include "engine/rx/FrameScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::rx;

namespace {

struct SchedulerTest : ::testing::Test {
    Time time;
    FrameLoop loop{time};
    std::unique_ptr<FrameScheduler> scheduler = std::make_unique<FrameScheduler>(loop, time);

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            loop.RunFrame(1.0 / 60.0);
    }
};

} // namespace

TEST_F(SchedulerTest, TimersFireInTheFirstFrameWhoseAccumulatedTimeReachesTheDuration) {
    // Each row: duration, frame (counted from the frame that created the timer) in which it fires.
    // 1/60 s as float is 0.016666668, so 6 frames make 0.10000001 >= 0.1.
    struct Row {
        double seconds;
        int64_t frame;
    } rows[] = {{0.0, 1}, {0.01, 1}, {1.0 / 60.0, 1}, {0.02, 2}, {0.1, 6}, {0.5, 30}, {-1.0, 1}};
    // The clock and scheduler carry on from row to row, so firing is measured from the frame count
    // at creation. For 0.02 s one frame gives about 0.0167, too little, and the second gives
    // 0.0333, so it fires in frame 2; a negative duration behaves like zero.
    for (const Row& row : rows) {
        int64_t created = time.FrameCount();
        int64_t firedAt = -1;
        auto timer = scheduler->Timer(row.seconds, [&] { firedAt = time.FrameCount() - created; });
        Step(40);
        EXPECT_EQ(firedAt, row.frame) << "duration " << row.seconds;
    }
}

TEST_F(SchedulerTest, ZeroTimerStartedMidFrameFiresNextFrameNeverInTheSameOne) {
    std::vector<int64_t> fired;
    Disposable timer;
    // started from an update hook, before the Timers phase of the same frame
    auto hook = loop.Add(FramePhase::Update, [&] {
        // Started in frame 3, the outer timer fires in 4 and the one it starts fires in 5,
        // although a zero duration is already reached in the starting frame.
        if (time.FrameCount() == 3)
            timer = scheduler->Timer(0, [&] {
                fired.push_back(time.FrameCount());
                // a timer started inside a timer action also waits for the next frame
                timer = scheduler->Timer(0, [&] { fired.push_back(time.FrameCount()); });
            });
    });
    Step(6);
    EXPECT_EQ(fired, (std::vector<int64_t>{4, 5}));
    // The loop belongs to the fixture and outlives this body, while the hook refers to local
    // variables, so it is removed here.
    hook.Reset();
}

TEST_F(SchedulerTest, IntervalCadenceAndDisposalFromItsOwnAction) {
    std::vector<int64_t> fired;
    Disposable interval;
    interval = scheduler->Interval(0.5, [&] {
        fired.push_back(time.FrameCount());
        // The third firing disposes the interval from within its own callback; the remaining
        // frames up to 200 add nothing and no active timer is left behind.
        if (fired.size() == 3)
            interval.Dispose();
    });
    Step(200);
    EXPECT_EQ(fired, (std::vector<int64_t>{30, 60, 90}));
    EXPECT_EQ(scheduler->ActiveTimerCount(), 0u);

    // shorter than a frame: once per frame, no backlog burst
    fired.clear();
    int64_t start = time.FrameCount();
    auto fast = scheduler->Interval(0.001, [&] { fired.push_back(time.FrameCount() - start); });
    Step(3);
    EXPECT_EQ(fired, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(SchedulerTest, ScaledAndUnscaledTime) {
    time.SetTimeScale(0.5f);
    int64_t scaledAt = 0, unscaledAt = 0;
    // At half speed a frame adds about 0.00833 s, so 0.1 s takes 12 frames; the unscaled timer
    // below still needs 6.
    auto a = scheduler->Timer(0.1, [&] { scaledAt = time.FrameCount(); });
    auto b = scheduler->Timer(
        0.1, [&] { unscaledAt = time.FrameCount(); }, true);
    Step(20);
    EXPECT_EQ(unscaledAt, 6);
    EXPECT_EQ(scaledAt, 12);

    // With a scale of 0 scaled time stands still, so even a 0.01 s timer does not fire.
    time.SetTimeScale(0);
    bool paused = false;
    auto c = scheduler->Timer(0.01, [&] { paused = true; });
    Step(10);
    EXPECT_FALSE(paused);
}

TEST_F(SchedulerTest, DisposedTimerNeverFires) {
    bool fired = false;
    auto timer = scheduler->Timer(0.05, [&] { fired = true; });
    Step(1);
    timer.Dispose();
    Step(10);
    EXPECT_FALSE(fired);
    {
        auto dropped = scheduler->Timer(0, [&] { fired = true; });
    } // a dropped handle cancels
    Step(2);
    EXPECT_FALSE(fired);
}

TEST_F(SchedulerTest, EveryFrameStreamsStartNextFrameInTheirPhases) {
    std::vector<std::string> seen;
    auto early =
        scheduler->EveryUpdate([&] { seen.push_back("update" + std::to_string(time.FrameCount())); });
    auto timer = scheduler->Timer(0, [&] { seen.push_back("timer"); });
    auto late = scheduler->EveryLateUpdate([&] { seen.push_back("late"); });
    Disposable inner;
    // The inner stream is subscribed during frame 1 and first runs in frame 2, after the older
    // update stream. The one-shot timer appears once, between the update and late-update entries
    // of frame 1.
    auto hook = loop.Add(FramePhase::Tick, [&] {
        if (time.FrameCount() == 1)
            inner =
                scheduler->EveryUpdate([&] { seen.push_back("inner" + std::to_string(time.FrameCount())); });
    });
    Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"update1", "timer", "late", "update2", "inner2", "late"}));
    hook.Reset();
}

TEST_F(SchedulerTest, HandlesOutliveTheScheduler) {
    int calls = 0;
    auto every = scheduler->EveryUpdate([&] { ++calls; });
    auto timer = scheduler->Interval(0, [&] { ++calls; });
    Step(1);
    // Both callbacks ran once in the first frame, making 2. Destroying the scheduler stops them
    // although the handles are still held, and disposing those handles afterwards must do no harm.
    scheduler.reset();
    Step(2);
    EXPECT_EQ(calls, 2);
    every.Dispose();
    timer.Dispose();
}
