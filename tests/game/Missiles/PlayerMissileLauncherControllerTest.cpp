// The player's launch rules: loads, target choice, the cool-down and the reloads.
#include "game/Bots/Bot.h"
#include "game/PlayerLogic/PlayerMissilesPlacesReApplyService.h"
#include "tests/game/Missiles/MissilesTestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace engine;
using game::Missiles::Missile;
using tests::missiles::MissilesTestWorld;

// On the game camera's screen (it looks down at the middle from behind) and well off it to the side.
const Vec3 OnScreen{0, 0.6f, 2}, OnScreen2{2, 0.6f, 5}, OffScreen{12, 0.6f, -2};

// Follows one missile through a launch. The two waits are chosen so that the cool-down ends first,
// with the launcher still one short, and the reload falls due only in the second wait.
TEST(PlayerMissileLauncherController, LaunchesAtAVisibleBotThenCoolsDownAndReloadsOne) {
    MissilesTestWorld w(2);
    auto* bot = w.bots.Spawn(OnScreen);
    w.controller->LoadPlayerMissiles();
    EXPECT_TRUE(w.controller->AllowToShoot);
    EXPECT_EQ(w.launcher->LoadedCount(), 2);
    w.controller->Launch();
    EXPECT_TRUE(w.Tw().Log().Contains("Missile launch. Targets amount: 1"));
    EXPECT_TRUE(w.launcher->IsTargetHasMissile(bot->GetGameObject()));
    EXPECT_EQ(w.launcher->LoadedCount(), 1);
    EXPECT_FALSE(w.controller->AllowToShoot);
    // The extra 0.05 s carries the clock just past the cool-down. The count checked next must
    // still be 1, which holds only while the reload time in the settings is longer than this wait.
    w.Tw().StepSeconds(w.Settings().ShootCooldown() + 0.05);
    EXPECT_TRUE(w.controller->AllowToShoot);
    EXPECT_EQ(w.launcher->LoadedCount(), 1);
    w.Tw().StepSeconds(w.Settings().MissileReloadCooldown());
    EXPECT_EQ(w.launcher->LoadedCount(), 2); // one reloaded missile, on the freed place
}

// A bot that is off screen or inactive is no target, and a launch without a target must leave
// loads, timers and the shoot permission as they were.
TEST(PlayerMissileLauncherController, NobodyToFireAtFiresNothingAndSchedulesNoReload) {
    struct Case {
        const char* what;
        Vec3 at;
        bool hidden;
    } cases[] = {{"off screen", OffScreen, false}, {"held back, inactive", OnScreen, true}};
    for (const Case& c : cases) {
        MissilesTestWorld w(2);
        auto* bot = w.bots.Spawn(c.at);
        if (c.hidden)
            bot->GetGameObject().SetActive(false);
        w.controller->LoadPlayerMissiles();
        // Taken after the load, so timers that are already running are part of the baseline and
        // only those added by Launch() would show.
        const size_t timers = w.Scheduler().ActiveTimerCount();
        w.controller->Launch();
        EXPECT_EQ(w.Tw().Log().Count("No bots to launch missile"), 1) << c.what;
        EXPECT_EQ(w.launcher->LoadedCount(), 2) << c.what;
        EXPECT_EQ(w.launcher->InFlightCount(), 0) << c.what;
        EXPECT_EQ(w.Scheduler().ActiveTimerCount(), timers) << c.what; // no reload, no cool-down
        EXPECT_TRUE(w.controller->AllowToShoot) << c.what;
    }
    // nothing loaded: the first line, and no target search
    MissilesTestWorld w(2);
    // This bot is on screen and active, so the empty launcher is the one reason left for the
    // launch to be refused.
    w.bots.Spawn(OnScreen);
    w.controller->Launch();
    EXPECT_EQ(w.Tw().Log().Count("No missiles to launch!"), 1);
    EXPECT_EQ(w.Tw().Log().Count("No bots to launch missile"), 0);
}

TEST(PlayerMissileLauncherController, AChasedBotIsNotChosenAgainUntilItsMissileEnds) {
    // Three missiles for two bots: one stays loaded after both bots are chased, so the third
    // launch fails for lack of a target and not for lack of a missile.
    MissilesTestWorld w(3);
    auto* a = w.bots.Spawn(OnScreen);
    auto* b = w.bots.Spawn(OnScreen2);
    w.controller->LoadPlayerMissiles();
    w.controller->Launch();
    // No time passes between the launches. Launch() itself does not wait for the cool-down that
    // AllowToShoot reports, so a caller that wants the pause has to check the flag first.
    w.controller->Launch();
    EXPECT_TRUE(w.Tw().Log().Contains("Missile launch. Targets amount: 2"));
    EXPECT_TRUE(w.Tw().Log().Contains("Missile launch. Targets amount: 1"));
    EXPECT_TRUE(w.launcher->IsTargetHasMissile(a->GetGameObject()));
    EXPECT_TRUE(w.launcher->IsTargetHasMissile(b->GetGameObject()));
    w.controller->Launch();
    EXPECT_EQ(w.Tw().Log().Count("No bots to launch missile"), 1);
    EXPECT_EQ(w.launcher->LoadedCount(), 1);
    // both missiles hit: the bots may be chosen again
    EXPECT_TRUE(w.Tw().StepUntil([&] { return w.launcher->InFlightCount() == 0; }, 180));
    w.controller->Launch();
    EXPECT_EQ(w.launcher->InFlightCount(), 1);
}

// Unloading must also defeat a reload that was scheduled before it, or a missile would appear on
// the car after the load has ended.
TEST(PlayerMissileLauncherController, UnloadEndsTheLoadAndAPendingReloadLoadsNothing) {
    MissilesTestWorld w(2);
    w.bots.Spawn(OnScreen);
    w.controller->LoadPlayerMissiles();
    w.controller->Launch(); // a reload is pending now
    w.controller->UnloadMissiles();
    EXPECT_FALSE(w.controller->AllowToShoot);
    EXPECT_FALSE(w.controller->AutomaticReload());
    EXPECT_EQ(w.launcher->LoadedCount(), 0);
    // Waits half a second beyond the reload time, so the pending reload has come due before the
    // count is read again.
    w.Tw().StepSeconds(w.Settings().MissileReloadCooldown() + 0.5);
    EXPECT_EQ(w.launcher->LoadedCount(), 0);
    // The launched missile may still be flying or may have ended, so the total is compared with
    // the number in flight rather than with a fixed figure.
    EXPECT_EQ(w.MissileCount(), w.launcher->InFlightCount());
}

} // namespace

namespace {

// A body exchange with missiles loaded, as the skin service does it: take them off, destroy the old body,
// put on the new one, put them back.
void SwapBody(MissilesTestWorld& w, game::PlayerLogic::PlayerMissilesPlacesReApplyService& reApply,
              int places) {
    // Loaded missiles are children of the body's places, so they have to come off before the body
    // is replaced. The new places exist only after NewBody(), hence ApplyNewParent() comes last.
    reApply.PrepareForApply();
    w.carrier.NewBody(places);
    reApply.ApplyNewParent();
}

// Besides the count, the parent of each missile is checked: missile i must hang on place i of the
// new body, not merely exist somewhere in the world.
TEST(PlayerMissilesPlacesReApplyService, LoadedMissilesMoveToTheNewBodyAndLeaveWithTheLevel) {
    MissilesTestWorld w(2);
    game::PlayerLogic::PlayerMissilesPlacesReApplyService reApply(w.carrier, w.launcher);
    w.bots.Spawn(OnScreen);
    w.controller->LoadPlayerMissiles();
    SwapBody(w, reApply, 2);
    auto loaded = w.launcher->LoadedMissiles();
    ASSERT_EQ(loaded.size(), 2u);
    for (size_t i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(loaded[i]->GetTransform().Parent(), &w.Places()[i]->GetTransform());
    // Both places are already taken by the moved missiles, so this load must add nothing.
    w.launcher->LoadMissiles(w.Places(), -1);
    EXPECT_EQ(w.launcher->LoadedCount(), 2) << "no reload stacks onto the moved missiles' places";

    w.controller->UnloadMissiles(); // the level's end
    EXPECT_EQ(w.MissileCount(), 0) << "none is left on the new body";
    // Unloading cleared the flag. Setting it by hand leaves the empty launcher as the reason for
    // the refusal logged below.
    w.controller->AllowToShoot = true; // the next level, without a load
    w.controller->Launch();
    EXPECT_EQ(w.Tw().Log().Count("No missiles to launch!"), 1);
}

// Three missiles meet a body with one place: one is moved over and the other two must leave both
// the launcher and the world.
TEST(PlayerMissilesPlacesReApplyService, ABodyWithFewerPlacesKeepsWhatFitsAndRemovesTheRest) {
    MissilesTestWorld w(3);
    game::PlayerLogic::PlayerMissilesPlacesReApplyService reApply(w.carrier, w.launcher);
    w.controller->LoadPlayerMissiles();
    SwapBody(w, reApply, 1);
    EXPECT_EQ(w.launcher->LoadedCount(), 1);
    EXPECT_EQ(w.MissileCount(), 1) << "no missile is left hanging where the old body was";
    EXPECT_EQ(w.launcher->LoadedMissiles()[0]->GetTransform().Parent(), &w.Places()[0]->GetTransform());
    // The single place is occupied, so the launcher reports no room for another load.
    EXPECT_FALSE(w.launcher->AllowToLoad());
    w.controller->UnloadMissiles();
    EXPECT_EQ(w.MissileCount(), 0);
}

} // namespace
