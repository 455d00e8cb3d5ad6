// The player's input and control: tap-to-jump timing, the jump cool-down, Space under a touch, the
// self-steer dead zone, the automatic launch attempt with an empty launcher, and a jump over a hole.
#include "tests/game/PlayerLogic/PlayerFixture.h"

#include "game/Grid/GridPart.h"
#include "game/PlayerLogic/Player.h"

#include <cmath>

using namespace playertest;
using engine::input::Key;
namespace math = engine::math;

namespace {
// The screen point shared by the touch tests; down and up use the same point, so a touch never
// counts as a drag.
const engine::Vec2 Finger{540, 400};

// Runs `frames` frames and counts those in which the input service asked for a jump.
int CountJumps(PlayerFixture& f, int frames) {
    // Jump is read after each step, so a request that stayed up for two frames would count as 2.
    // Expecting exactly 1 therefore also checks that the request lasts a single frame.
    int jumps = 0;
    for (int i = 0; i < frames; ++i) {
        f.tw.Step();
        jumps += f.input->Jump ? 1 : 0;
    }
    return jumps;
}
} // namespace

// The decision depends on how long the finger was down. At 60 frames a second, 6 held frames are
// 0.1 s and still a tap, while 15 are 0.25 s and too long.
TEST(PlayerControlTest, ShortTapJumpsLongTouchDoesNot) {
    struct Case {
        const char* name;
        int holdFrames; // between down and up
        int jumps;
    };
    for (const Case& c : {Case{"tap", 0, 1}, Case{"0.1 s", 6, 1}, Case{"0.25 s", 15, 0}}) {
        PlayerFixture f;
        f.tw.Input().TouchDown(1, Finger);
        // The one extra frame lets the press be seen even when holdFrames is 0. Jumps are counted
        // here too, so one that came before the finger lifts would not go unnoticed in the long
        // touch.
        int jumps = CountJumps(f, 1 + c.holdFrames);
        f.tw.Input().TouchUp(1, Finger);
        jumps += CountJumps(f, 3);
        EXPECT_EQ(jumps, c.jumps) << c.name;
    }
}

TEST(PlayerControlTest, TapsWithinTheCooldownDoNotJumpAgain) {
    PlayerFixture f;
    f.tw.Input().Tap(1, Finger);
    EXPECT_EQ(CountJumps(f, 3), 1);
    f.tw.StepSeconds(0.5);
    f.tw.Input().Tap(1, Finger);
    EXPECT_EQ(CountJumps(f, 3), 0); // 0.5 s after: inside the 1.2 s cool-down
    // The third tap comes about 1.4 s after the jump but only about 0.85 s after the refused tap.
    // It succeeds because a refused tap does not restart the cool-down.
    f.tw.StepSeconds(0.8);
    f.tw.Input().Tap(1, Finger);
    EXPECT_EQ(CountJumps(f, 3), 1);
}

TEST(PlayerControlTest, SpaceIsIgnoredWhileATouchIsDown) {
    PlayerFixture f;
    f.tw.Input().TouchDown(1, Finger);
    // Twenty frames are about 0.33 s, too long for a tap. Lifting the finger later thus causes no
    // jump of its own, which would start the cool-down and block the second Space.
    f.tw.Step(20); // a long touch
    f.tw.Input().PressKey(Key::Space);
    EXPECT_EQ(CountJumps(f, 2), 0);
    // The key has to go up before it is pressed again, so that the later press is a new one.
    f.tw.Input().ReleaseKey(Key::Space);
    f.tw.Input().TouchUp(1, Finger);
    f.tw.Step(3);
    f.tw.Input().PressKey(Key::Space);
    EXPECT_EQ(CountJumps(f, 2), 1);
}

// Uses the sphere's vertical speed to tell a real push from a mere request: above 2 right after
// the jump, and below 1 when a second press is refused.
TEST(PlayerControlTest, JumpPushesOnceThenWaitsForTheCooldown) {
    PlayerFixture f;
    f.controller->IsInputAllowed = true;
    f.tw.Step(5);
    f.tw.Input().PressKey(Key::Space);
    f.tw.Step();
    EXPECT_TRUE(f.controller->IsJumping);
    EXPECT_FALSE(f.controller->AllowToJump());
    EXPECT_GT(f.Sphere().Velocity().y, 2.0f);
    f.tw.Input().ReleaseKey(Key::Space);
    f.tw.StepSeconds(0.5);
    f.tw.Input().PressKey(Key::Space); // inside the cool-down: no second push
    f.tw.Step();
    // Half a second on, gravity has taken the first push away. A second push would lift the speed
    // above 2 again, so the bound of 1 separates the two cases.
    EXPECT_LT(f.Sphere().Velocity().y, 1.0f);
    f.tw.Input().ReleaseKey(Key::Space);
    // Together with the 0.5 s above this makes about 1.3 s since the push, enough for the
    // cool-down to end.
    f.tw.StepSeconds(0.8);
    EXPECT_FALSE(f.controller->IsJumping);
    EXPECT_TRUE(f.controller->AllowToJump());
}

TEST(PlayerControlTest, NoJumpWhileOnATrampoline) {
    PlayerFixture f;
    f.controller->IsInputAllowed = true;
    // Input is allowed and no jump came before, so this flag is what holds the jump back.
    f.controller->OnTrampoline = true;
    f.tw.Input().PressKey(Key::Space);
    f.tw.Step(2);
    EXPECT_FALSE(f.controller->IsJumping);
}

TEST(PlayerControlTest, SelfSteersTowardTheCameraOutsideTheDeadZone) {
    PlayerFixture f;
    f.AimCamera(5); // dot(camera heading, car right) = sin 5° = 0.087: inside the dead zone
    EXPECT_EQ(f.controller->SteeringInput(), 0.0f);
    f.AimCamera(40);
    // For 40 degrees this is about 0.643.
    float expected = std::sin(40 * math::Deg2Rad); // the camera's heading against the car's right
    // Checks the aim itself before the steering is judged by it. The camera also looks 30 degrees
    // down, so its heading is flattened and normalized first; otherwise the product would shrink
    // to about 0.643 * 0.866 = 0.557.
    EXPECT_NEAR(math::Dot(math::Normalize(engine::Vec3(f.camera->GetTransform().Forward().x, 0,
                                                       f.camera->GetTransform().Forward().z)),
                          f.Car().GetTransform().Right()),
                expected, 1e-3);
    EXPECT_GT(expected, 0.1f);
    // With no key or touch active, the steering is that sine scaled by the TestValue setting.
    EXPECT_NEAR(f.controller->SteeringInput(), expected * f.gameSettings.TestValue, 1e-5);
    f.AimCamera(-40);
    EXPECT_LT(f.controller->SteeringInput(), -0.1f);
}

TEST(PlayerControlTest, KeysSteerThroughTheResponseCurve) {
    PlayerFixture f;
    f.tw.Input().PressKey(Key::RightArrow);
    f.tw.StepSeconds(0.5); // the axis reaches 1 after 1/3 s
    EXPECT_NEAR(f.input->Direction.x, f.gameSettings.MovementSettings().InputSpeedFunction().Evaluate(1),
                1e-5);
    f.tw.Input().ReleaseKey(Key::RightArrow);
    f.tw.Input().PressKey(Key::LeftArrow);
    // Sliding back from 1 at the rate of the rise would take 1/3 s to reach zero. A negative
    // direction after 0.1 s means that the axis drops its old value when the opposite key takes
    // over.
    f.tw.StepSeconds(0.1);
    EXPECT_LT(f.input->Direction.x, 0);
}

TEST(PlayerControlTest, AutomaticLaunchAttemptWithNoMissiles) {
    PlayerFixture f;
    f.controller->IsInputAllowed = true;
    // Set by hand because no missiles were loaded, and loading is what normally gives the
    // permission.
    f.launcher->AllowToShoot = true;
    f.tw.StepSeconds(2.1);
    EXPECT_EQ(f.tw.Log().Count("Try to launch missile"), 1);
    EXPECT_EQ(f.tw.Log().Count("No missiles to launch!"), 1);
    f.tw.StepSeconds(2.0);
    EXPECT_EQ(f.tw.Log().Count("No missiles to launch!"), 2);
    // while launching is not allowed the timer keeps running: the attempt repeats every frame
    f.launcher->AllowToShoot = false;
    f.tw.StepSeconds(2.0);
    // The attempts have already been repeating for some frames by now, so the next check counts
    // from this baseline.
    int before = f.tw.Log().Count("Try to launch missile");
    f.tw.Step(5);
    EXPECT_EQ(f.tw.Log().Count("Try to launch missile"), before + 5);
    // The repeated attempts stop at the missing permission and never get as far as the empty
    // launcher's message.
    EXPECT_EQ(f.tw.Log().Count("No missiles to launch!"), 2);
}

TEST(PlayerControlTest, InjectionMakesThePlayersScoreRecord) {
    PlayerFixture f;
    EXPECT_EQ(f.player->GetPlayerController(), f.controller);
    ASSERT_NE(f.player->ScoreData(), nullptr);
    EXPECT_EQ(f.player->ScoreData()->ID, 1);
    EXPECT_EQ(f.player->ScoreData()->Name, "Player");
    EXPECT_TRUE(f.player->ScoreData()->IsPlayer);
    EXPECT_EQ(f.player->ScoreData()->Score.Value(), 0);
}

TEST(PlayerControlTest, AnInactivePlayerCarCountsAsNone) {
    PlayerFixture f;
    f.controller->IsInputAllowed = true;
    f.player->GetGameObject().SetActive(false);
    // Longer than the 2 s or so after which an active car makes its first attempt. The timer must
    // also stay at zero, so no attempt is stored up for the car's return.
    f.tw.StepSeconds(2.5);
    EXPECT_EQ(f.tw.Log().Count("Try to launch missile"), 0);
    EXPECT_EQ(f.controller->MissileLaunchTimer(), 0.0f);
}

TEST(PlayerControlTest, AJumpClearsOneSunkTile) {
    // the hole is the tile nearest (0, 0, 3); the car drives at it along +Z at full speed and jumps with
    // Space at several distances before the hole's near corner
    for (float before : {0.0f, 0.4f, 0.8f, 1.2f}) {
        // A fresh arena for each distance, so neither the sunk tile nor a running jump cool-down
        // carries over. The larger grid gives room for the 9 units of run-up.
        PlayerFixture f(16, 16);
        game::Grid::GridPart* hole = nullptr;
        for (auto* p : f.arena.Data->GridParts())
            if (!hole || math::Distance(p->OriginPos(), {0, -0.4f, 3}) <
                             math::Distance(hole->OriginPos(), {0, -0.4f, 3}))
                hole = p;
        engine::Vec3 centre = hole->OriginPos();
        // The very short times let the tile sink long before the car gets there.
        hole->MakeRed(0.01f, 0, 0.01f, nullptr);
        f.Car().SetPosition({centre.x, 0.52f, centre.z - 9}, math::Identity());
        f.controller->IsInputAllowed = true;
        float nearCorner = centre.z - 0.98f;
        bool pressed = false;
        // Starts above any height the car should reach. It would stay at 10 if the car never came
        // near the hole, which is why the distance check below is needed as well.
        float lowest = 10;
        // Ends 3 units past the hole's centre, or after 300 frames if the car gets stuck or falls
        // in.
        for (int i = 0; i < 300 && f.Sphere().Position().z < centre.z + 3; ++i) {
            float z = f.Sphere().Position().z;
            // With a distance of 1.2, for example, Space goes down once the car is 0.98 + 1.2 =
            // 2.18 units before the centre. The flag keeps it to one press.
            if (!pressed && z >= nearCorner - before) {
                f.tw.Input().PressKey(Key::Space);
                pressed = true;
            } else if (pressed) {
                f.tw.Input().ReleaseKey(Key::Space);
            }
            if (z > nearCorner - 0.5f)
                lowest = std::min(lowest, f.Sphere().Position().y);
            f.tw.Step();
        }
        // Proves that there was a hole to clear; over a tile still in place the other two checks
        // would pass without a jump.
        EXPECT_NEAR(hole->Rigidbody()->Position().y, game::Grid::GridPart::SunkHeight, 1e-3);
        EXPECT_GT(f.Sphere().Position().z, centre.z + 2.9f) << "jump " << before << " before the hole";
        EXPECT_GT(lowest, 0.2f) << "jump " << before << " before the hole";
    }
}
