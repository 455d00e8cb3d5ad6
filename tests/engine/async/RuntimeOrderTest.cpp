// The runtime systems together in one frame: every-frame streams, tweens, timers, routines, late streams.
#include "engine/async/RoutineScheduler.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(RuntimeOrder, EverythingMadeInOneFrameRunsInTheNextInPhaseOrder) {
    Time time;
    FrameLoop loop(time);
    // constructed in an order unlike the phases on purpose
    async::RoutineScheduler routines(loop, time);
    tween::TweenManager tweens(loop, time);
    rx::FrameScheduler scheduler(loop, time);

    std::vector<std::string> seen;
    auto mark = [&](const char* what) { seen.push_back(what + std::to_string(time.FrameCount())); };
    float x = 0;
    rx::Disposable every, late, timer;
    auto hook = loop.Add(FramePhase::Update, [&] {
        if (time.FrameCount() != 1)
            return;
        every = scheduler.EveryUpdate([&] { mark("update"); });
        late = scheduler.EveryLateUpdate([&] { mark("late"); });
        timer = scheduler.Timer(0, [&] { mark("timer"); });
        tweens.To([&] { return x; }, [&](const float& v) { x = v; }, 1, 0).OnComplete([&] { mark("tween"); });
        routines.Start([](auto& mark) -> async::Routine {
            co_await async::NextFrame();
            mark("routine");
        }(mark));
    });
    loop.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(seen.empty()); // made in frame 1: nothing runs in frame 1
    loop.RunFrame(1.0 / 60.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"update2", "tween2", "timer2", "routine2", "late2"}));
    hook.Reset();
}
