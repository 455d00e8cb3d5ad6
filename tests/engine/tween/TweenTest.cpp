/*
 * Drives single tweens through a real frame loop at 60 frames a second and checks the values they
 * write, the frame on which they end and the callbacks they fire. Tweens read and write their
 * value through a getter and a setter, mostly on the fixture's x, so a test can change the value
 * behind a tween's back and see when the start is captured. Expected values follow from frame
 * counts: 30 steps are half a second. Handles are kept after the end to check the state they
 * report.
 */
#include "tests/engine/tween/TweenFixture.h"

#include <vector>

using namespace engine;
using namespace engine::tween;
using engine::tween::test::TweenFixture;

TEST_F(TweenFixture, CapturesStartOnFirstStepAndEndsExactlyOnTheDueFrame) {
    int completed = 0;
    auto t = TweenX(10, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    x = 4; // changed after creation, before the first step: this is the start
    Step(1);
    // One frame covers 1/30 of the half second, so x moves from 4 by 6/30 to 4.2. A start captured
    // at creation would have given a value near 0.33.
    EXPECT_NEAR(x, 4 + 6 * (1.0f / 60.0f) / 0.5f, 1e-5f);
    Step(28);
    EXPECT_LT(x, 10.0f);
    EXPECT_EQ(completed, 0);
    Step(1); // frame 30: accumulated time reaches 0.5
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
    x = 0;
    Step(5);
    // A finished tween no longer writes, so the value set by hand survives further frames.
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(completed, 1);
    t.Kill(true); // handle still safe after the end
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
    TweenX(8, 0.5f);
    Step(15); // t = 0.5 -> 1 - 0.25
    // The eased fraction is 0.75, and 0.75 of the way from 0 to 8 is 6.
    EXPECT_NEAR(x, 6.0f, 1e-3f);
}

TEST_F(TweenFixture, KillWithAndWithoutCompletion) {
    int completed = 0;
    auto a = TweenX(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Step(30);
    // A plain kill freezes the value where it is and fires no completion; the handle then reports
    // neither active nor complete.
    a.Kill();
    float stopped = x;
    EXPECT_NEAR(stopped, 5.0f, 1e-3f);
    Step(60);
    EXPECT_EQ(x, stopped);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(a.IsComplete());

    auto b = TweenX(-1, 1).OnComplete([&] { ++completed; });
    b.Kill(true); // never advanced: jumps to the end and completes
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(b.IsComplete());

    float y = 0;
    auto c = TweenX(3, 1).SetId(7);
    auto d = tweens.To([&] { return y; }, [&](const float& v) { y = v; }, 3, 1).SetId(7);
    auto e = TweenX(3, 1).SetId(8);
    // The call reaches both tweens with id 7, although they write different variables, and returns
    // how many it ended. The tween with id 8 shares x with one of them and still runs, since the
    // id decides and not the value written.
    EXPECT_EQ(tweens.KillById(7, true), 2);
    EXPECT_EQ(y, 3.0f);
    EXPECT_TRUE(c.IsComplete());
    EXPECT_TRUE(e.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenFixture, TargetGoneKillsWithoutCompletion) {
    bool alive = true;
    int completed = 0;
    // The predicate stands for the lifetime of whatever the tween writes to. Once it returns false
    // the tween ends without another write, which matters when the setter would touch a destroyed
    // object.
    auto t = TweenX(10, 1).SetTarget([&] { return alive; }).OnComplete([&] { ++completed; });
    Step(10);
    alive = false;
    float at = x;
    Step(100);
    EXPECT_EQ(x, at);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, DelayPausePlayAndUnscaledTime) {
    auto t = TweenX(10, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    Step(14);
    x = 2; // the start is read when the delay has passed
    EXPECT_FALSE(t.HasStarted());
    // Frame 15 uses up the 0.25 s delay exactly. The tween reads its start and has no time left
    // over to move, so x is still 2.
    Step(1);
    EXPECT_TRUE(t.HasStarted());
    EXPECT_NEAR(x, 2.0f, 1e-3f);
    t.Pause();
    Step(60);
    EXPECT_NEAR(x, 2.0f, 1e-3f);
    t.Play();
    // The paused second does not count, so the full 30 frames of the duration are still needed
    // after Play.
    Step(30);
    EXPECT_EQ(x, 10.0f);

    time.SetTimeScale(0);
    x = 0;
    auto scaled = TweenX(5, 0.1f);
    float y = 0;
    // With the time scale at 0, a tween on scaled time gets no time at all. SetUpdate(true) puts
    // this one on unscaled time, so it ends after 6 frames, which is 0.1 s.
    auto unscaled = tweens.To([&] { return y; }, [&](const float& v) { y = v; }, 5, 0.1f).SetUpdate(true);
    Step(6);
    EXPECT_EQ(y, 5.0f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(scaled.IsActive());
}

TEST_F(TweenFixture, LoopsRestartYoyoAndEndless) {
    struct Row {
        int loops;
        LoopType type;
        float atThreeQuarters; // value 0.75 s into 0.5-s loops from 0 to 10
        float atEnd;           // at 30 * loops frames (endless: at 60, just restarted)
        // After 0.75 s each row is halfway through its second loop, which is 5 in either
        // direction. A yoyo ends at 0 after two loops and at 10 after three, because the odd loops
        // run forward.
        bool completes;
    } rows[] = {{2, LoopType::Restart, 5, 10, true},
                {2, LoopType::Yoyo, 5, 0, true},
                {3, LoopType::Yoyo, 5, 10, true},
                {-1, LoopType::Restart, 5, 0, false}};
    for (const Row& r : rows) {
        x = 0;
        int completed = 0;
        auto t =
            TweenX(10, 0.5f).SetEase(Ease::Linear).SetLoops(r.loops, r.type).OnComplete([&] { ++completed; });
        Step(45);
        EXPECT_NEAR(x, r.atThreeQuarters, 1e-3f) << r.loops;
        Step(r.loops < 0 ? 15 : 30 * r.loops - 45);
        // A completed tween must hit its end value exactly, so the tolerance is 0. The endless row
        // is merely passing its restart point and gets a small margin.
        EXPECT_NEAR(x, r.atEnd, r.completes ? 0.0f : 1e-3f) << r.loops;
        Step(100);
        EXPECT_EQ(completed, r.completes ? 1 : 0) << r.loops;
        EXPECT_EQ(t.IsActive(), !r.completes);
        // Without this the endless tween would keep writing x if another row were added after it.
        t.Kill();
    }
}

TEST_F(TweenFixture, TweensCreatedDuringUpdateStartNextFrame) {
    std::vector<float> seen;
    Tween inner;
    // The inner tween is created while the manager is updating. It must wait for frame 2 even
    // though its duration is 0; otherwise x would already be 2 after the first step.
    TweenX(1, 0).OnComplete(
        [&] { inner = TweenX(2, 0).OnComplete([&] { seen.push_back(float(time.FrameCount())); }); });
    Step(1);
    EXPECT_EQ(x, 1.0f); // 0-s tween: due on its first step, in frame 1
    EXPECT_TRUE(seen.empty());
    Step(1);
    EXPECT_EQ(seen, std::vector<float>{2});
    EXPECT_EQ(x, 2.0f);
}

TEST_F(TweenFixture, RotationToEulerTakesTheShortWayRound) {
    struct Row {
        Vec3 start, target;
        // From 350 to 10 the way is +20 through 0, not -340. The target 760 is the same heading as
        // 40, so halfway from 0 is 20 and the extra turns are dropped.
        float halfwayYaw;
    } rows[] = {{{0, 350, 0}, {0, 10, 0}, 0},
                {{0, 10, 0}, {0, 350, 0}, 0},
                {{0, 90, 0}, {0, -90, 0}, 180},
                {{0, 0, 0}, {0, 720 + 40, 0}, 20}};
    for (const Row& r : rows) {
        // The getter and setter refer to this q, so the 60 frames below have to finish the tween
        // before the iteration ends.
        Quat q = math::Euler(r.start);
        auto t = tweens.ToRotation([&] { return q; }, [&](const Quat& v) { q = v; }, r.target, 1)
                     .SetEase(Ease::Linear);
        Step(30);
        Vec3 e = math::EulerAngles(q);
        // The difference is taken on the circle, so a yaw read back as 359.99 still counts as
        // close to 0.
        EXPECT_NEAR(math::DeltaAngle(e.y, r.halfwayYaw), 0, 0.05f) << r.target.y;
        EXPECT_NEAR(e.x, 0, 0.05f);
        Step(30);
        Quat end = math::Euler(r.target);
        EXPECT_EQ(q, end); // written exactly
    }
    // (−30, yaw, roll) as a trampoline does: pitch reads back as 330
    Quat q = math::Euler(0, 45, 0);
    // The duration is shorter than one frame, so a single step writes the end value.
    tweens.ToRotation([&] { return q; }, [&](const Quat& v) { q = v; }, {-30, 45, 0}, 0.01f);
    Step(1);
    Vec3 e = math::EulerAngles(q);
    EXPECT_NEAR(e.x, 330, 0.01f);
    EXPECT_NEAR(e.y, 45, 0.01f);
}

TEST_F(TweenFixture, QuatAndVectorTweens) {
    Quat q = math::Identity();
    Quat target = math::AngleAxis(90, math::Up);
    tweens.ToQuat([&] { return q; }, [&](const Quat& v) { q = v; }, target, 1).SetEase(Ease::Linear);
    Color c = Color::Black();
    tweens.To([&] { return c; }, [&](const Color& v) { c = v; }, Color(1, 0.5f, 0, 0), 1)
        .SetEase(Ease::Linear);
    Step(30);
    // A quaternion tween turns at an even rate under a linear ease: half of 90 degrees is 45. The
    // colour's alpha runs along with the other channels, from 1 to 0.
    EXPECT_NEAR(math::Angle(q, math::Identity()), 45, 0.05f);
    EXPECT_NEAR(c.g, 0.25f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    Step(30);
    EXPECT_EQ(q, target);
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
}

TEST_F(TweenFixture, CallbacksMayKillTweensWhileTheManagerRuns) {
    int updates = 0, completed = 0;
    // The handle is declared before the tween is assigned to it, because the callback refers to it
    // and looks at it later, during the third update.
    Tween self;
    self = TweenX(10, 1).OnUpdate([&] {
        if (++updates == 3)
            self.Kill();
    });
    float y = 0;
    auto other = tweens.To([&] { return y; }, [&](const float& v) { y = v; }, 1, 1).SetId(5);
    TweenX(10, 0).OnComplete([&] {
        ++completed;
        // This kills a different tween from inside the manager's own pass in frame 1, so the pass
        // has to cope with entries ending while it walks them.
        tweens.KillById(5);
    });
    Step(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}
