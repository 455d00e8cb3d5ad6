/*
 * Drives a stopwatch through simulated 60 Hz frames and collects the whole numbers it publishes
 * each frame, counting up or down. The internal time is a float and the published value is that
 * time rounded up, so a countdown from 3 shows 3 for its whole first second at normal speed. A
 * countdown ends by publishing 0 and then calling its finish action, which may be empty or may
 * start another countdown.
 */
#include "game/Core/IntStopwatch.h"
#include "tests/game/Core/TimerFixture.h"

#include <climits>
#include <utility>
#include <vector>

using namespace game::Core;

namespace {

struct IntStopwatchTest : test::TimerFixture {
    IntStopwatch watch{scheduler, time};
    std::vector<int> ticks;
    int finished = 0;
    engine::rx::Disposable tickSub = watch.Tick().Subscribe([this](int v) { ticks.push_back(v); });

    // (value, number of consecutive frames it was published)
    std::vector<std::pair<int, int>> Runs() const {
        // Only neighbouring equal values are merged: 3, 3, 2 becomes (3, 2), (2, 1), and a value
        // that came back later would get a run of its own.
        std::vector<std::pair<int, int>> runs;
        for (int v : ticks)
            if (!runs.empty() && runs.back().first == v)
                ++runs.back().second;
            else
                runs.push_back({v, 1});
        return runs;
    }
};

} // namespace

TEST_F(IntStopwatchTest, DoubleSpeedCountdownFromThree) {
    // At speed 2 a frame takes off 1/30, so each value lasts 30 frames and zero is reached after
    // about 90.
    watch.StartDown(3, 2, [this] { ++finished; });
    int frames = 0;
    // The frame limit keeps a countdown that never ends from hanging the test.
    while (watch.IsRunning() && frames < 500) {
        Step();
        ++frames;
    }
    auto runs = Runs();
    ASSERT_EQ(runs.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(runs[i].first, 3 - i);
        EXPECT_NEAR(runs[i].second, 30, 1) << "value " << runs[i].first; // about 0.5 s each
    }
    EXPECT_EQ(runs[3], std::make_pair(0, 2)); // 0 when crossing zero, 0 again when the run ends
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(frames, 91, 1); // about 1.5 s of game time
    Step(30);
    EXPECT_EQ(finished, 1);
}

TEST_F(IntStopwatchTest, CountdownFromZeroOrBelowEndsOnTheFirstFrame) {
    for (float start : {0.0f, -2.5f}) {
        ticks.clear();
        finished = 0;
        watch.StartDown(start, [this] { ++finished; });
        Step(5);
        // Starting at -2.5 still publishes a single 0 and no negative number.
        EXPECT_EQ(ticks, std::vector<int>{0}) << start;
        EXPECT_EQ(finished, 1);
    }
    watch.StartDown(0, nullptr); // an empty finish action is skipped
    Step(2);
    EXPECT_FALSE(watch.IsRunning());
}

TEST_F(IntStopwatchTest, CountUpPublishesEveryFrameAndChangesEachWholeSecond) {
    watch.Start();
    Step(110);
    ASSERT_EQ(ticks.size(), 110u);
    auto runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 1);
    EXPECT_NEAR(runs[0].second, 59, 1);
    EXPECT_EQ(runs[1].first, 2);
    watch.Start(10);
    ticks.clear();
    Step(1);
    // One frame after starting at 10 the time is about 10.017, which rounds up to 11.
    EXPECT_EQ(ticks, std::vector<int>{11});
    watch.Stop();
    Step(10);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(IntStopwatchTest, PausedBeforeStartStaysSilentUntilResume) {
    watch.Pause();
    watch.StartDown(1, [this] { ++finished; });
    Step(100);
    EXPECT_TRUE(ticks.empty());
    watch.Resume();
    Step(100);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ticks.back(), 0);
}

TEST_F(IntStopwatchTest, FinishActionMayStartANewCountdown) {
    int rounds = 0;
    // The action captures itself by reference, so it must outlive both rounds. The second
    // countdown is started while the first is ending, and that ending must not cancel it.
    std::function<void()> again = [&] {
        if (++rounds < 2)
            watch.StartDown(0.05f, again);
    };
    watch.StartDown(0.05f, again);
    Step(30);
    EXPECT_EQ(rounds, 2);
    EXPECT_FALSE(watch.IsRunning());
}

TEST(IntStopwatchCeil, RoundsUpAndSaturates) {
    // Rounding goes toward positive infinity, so -1.5 gives -1 and -0.5 gives 0. Values beyond the
    // int range are clamped, because converting such a float to int directly is undefined.
    struct Row {
        float in;
        int out;
    } rows[] = {{0.0f, 0},    {-0.5f, 0},  {0.001f, 1},      {2.0f, 2},
                {2.0001f, 3}, {-1.5f, -1}, {1e20f, INT_MAX}, {-1e20f, INT_MIN}};
    for (auto r : rows)
        EXPECT_EQ(IntStopwatch::Ceil(r.in), r.out) << r.in;
}
