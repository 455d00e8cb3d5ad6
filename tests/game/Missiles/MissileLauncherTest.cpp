// The launcher's bookkeeping, the missile's flight and the effects, on the bots' test world.
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/Bots/Bot.h"
#include "game/Core/Effect.h"
#include "tests/game/Missiles/MissilesTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine;
using engine::scene::Handle;
using game::Missiles::Missile;
using tests::missiles::MissilesTestWorld;

// Drives the launcher and its missiles through a whole life in a fresh test world per case.
// LoadMissiles puts missiles on free launch places, Launch takes one off its place and sends it at
// a target, and the physics steps steer it until it hits, runs out of time or leaves the arena.
// The tests tell these endings apart by the name of the effect left behind, or by there being
// none. Load counts are tried on three places: -1 fills them all, 0 and -5 load one, and 9 stops
// at three.
TEST(MissileLauncher, LoadCountsFillFreePlacesInOrder) {
    struct Case {
        int loadCount, expected;
    } cases[] = {{0, 1}, {-5, 1}, {-1, 3}, {2, 2}, {3, 3}, {9, 3}};
    for (const Case& c : cases) {
        MissilesTestWorld w(3);
        w.launcher->LoadMissiles(w.Places(), c.loadCount);
        EXPECT_EQ(w.launcher->LoadedCount(), c.expected) << "load count " << c.loadCount;
        // the missiles sit on the first places, aligned with them
        auto loaded = w.launcher->LoadedMissiles();
        for (int i = 0; i < int(loaded.size()); ++i)
            EXPECT_EQ(loaded[size_t(i)]->GetTransform().Parent(), &w.Places()[size_t(i)]->GetTransform());
    }
    // on full places nothing more is loaded, whatever the count
    MissilesTestWorld w(2);
    w.launcher->LoadMissiles(w.Places(), -1);
    EXPECT_FALSE(w.launcher->AllowToLoad());
    for (int count : {-1, 1, 5}) {
        w.launcher->LoadMissiles(w.Places(), count);
        EXPECT_EQ(w.launcher->LoadedCount(), 2);
    }
    // Counts the missiles in the world and not the launcher's own list, so a surplus one created
    // and then forgotten would show here.
    EXPECT_EQ(w.MissileCount(), 2);
}

// The scale is sampled at the start, at 0.25 s while still growing, and at 0.55 s when it must be
// full. The body is kinematic on its place, so physics does not pull the missile off it.
TEST(MissileLauncher, NewMissilesGrowFromNothingOnTheirPlaces) {
    MissilesTestWorld w(1);
    w.launcher->LoadMissiles(w.Places(), 1);
    Missile* m = w.launcher->LoadedMissiles().at(0);
    // Compares with a tiny bound and not with zero, so a start scale that is very small but not
    // zero also passes.
    EXPECT_LT(m->GetTransform().LocalScale().x, 1e-30f);
    EXPECT_TRUE(m->Rigidbody()->IsKinematic());
    w.Tw().StepSeconds(0.25);
    EXPECT_GT(m->GetTransform().LocalScale().x, 0.1f);
    EXPECT_LT(m->GetTransform().LocalScale().x, 0.9f);
    w.Tw().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(m->GetTransform().LocalScale().x, 1.0f);
    EXPECT_NEAR(math::Distance(m->GetTransform().Position(), w.Places()[0]->GetTransform().Position()), 0,
                1e-4f);
}

// The loaded list is taken before the launches so that the test can still name both missiles
// afterwards. No step runs here, so both stay in flight while the freed places are filled again.
TEST(MissileLauncher, LaunchesTakeTheNewestFirstAndFreeTheirPlaces) {
    MissilesTestWorld w(2);
    w.launcher->LoadMissiles(w.Places(), -1);
    auto loaded = w.launcher->LoadedMissiles();
    auto& far = w.Target({0, 1, 12});
    const auto& velocity = w.Settings().MissileVelocity();
    EXPECT_EQ(w.launcher->Launch(far, velocity, 5), loaded[1]);
    EXPECT_TRUE(w.launcher->AllowToLoad()); // the second place is free again
    EXPECT_EQ(w.launcher->Launch(far, velocity, 5), loaded[0]);
    // With nothing left to launch the result is a null pointer, which a caller must be ready for.
    EXPECT_EQ(w.launcher->Launch(far, velocity, 5), nullptr);
    EXPECT_FALSE(w.launcher->HasMissiles());
    EXPECT_EQ(w.launcher->InFlightCount(), 2);
    EXPECT_TRUE(w.launcher->IsTargetHasMissile(far));
    EXPECT_EQ(loaded[0]->GetTransform().Parent(), nullptr); // flying in world space
    EXPECT_FALSE(loaded[0]->Rigidbody()->IsKinematic());
    EXPECT_EQ(w.Tw().Log().Count("Place not found!"), 0);
    // a reload fills the freed places
    w.launcher->LoadMissiles(w.Places(), -1);
    EXPECT_EQ(w.launcher->LoadedCount(), 2);
}

// Loads two of three places and unloads them. The reload then has to reach three, which it could
// not if a place still counted as taken.
TEST(MissileLauncher, UnloadRemovesLoadedMissilesAndForgetsThePlaces) {
    MissilesTestWorld w(3);
    w.launcher->LoadMissiles(w.Places(), 2);
    w.launcher->UnloadMissiles(w.Places());
    EXPECT_FALSE(w.launcher->HasMissiles());
    EXPECT_EQ(w.MissileCount(), 0);
    EXPECT_TRUE(w.launcher->AllowToLoad());
    w.launcher->LoadMissiles(w.Places(), -1);
    EXPECT_EQ(w.launcher->LoadedCount(), 3);
}

TEST(MissileLauncher, VisibilityHidesAndShowsLoadedMissiles) {
    MissilesTestWorld w(2);
    w.launcher->LoadMissiles(w.Places(), -1);
    w.launcher->SetMissilesVisibilityState(false);
    for (Missile* m : w.launcher->LoadedMissiles())
        EXPECT_FALSE(m->GetGameObject().ActiveInHierarchy());
    w.launcher->SetMissilesVisibilityState(true);
    for (Missile* m : w.launcher->LoadedMissiles())
        EXPECT_TRUE(m->GetGameObject().ActiveInHierarchy());
}

// The target is put 0.9 units ahead of the launch place, inside the one unit at which a missile
// counts as having hit.
TEST(Missile, ATargetWithinOneUnitIsHitAtTheNextPhysicsStep) {
    MissilesTestWorld w(1);
    w.launcher->LoadMissiles(w.Places(), 1);
    const Vec3 from = w.Places()[0]->GetTransform().Position();
    auto& target = w.Target(from + Vec3(0, 0, 0.9f));
    Missile* m = w.launcher->Launch(target, w.Settings().MissileVelocity(), 2);
    // The missile is destroyed by the hit, so its life is asked through a handle; the raw pointer
    // must not be used after the steps below.
    Handle<Missile> missile(m);
    int hits = 0;
    // Counts the calls, so an event raised twice for one hit would fail the test.
    auto sub = m->TargetClose.Subscribe([&](const auto& c) {
        ++hits;
        EXPECT_EQ(c.Target.Get(), &target);
    });
    w.Tw().Step(2); // the first frame may run no physics step
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(missile.IsAlive());
    EXPECT_EQ(w.EffectCount(game::Missiles::MissileTemplates::HitName), 1);
    EXPECT_FALSE(w.launcher->IsTargetHasMissile(target));
    // the effect is removed 5 s later
    w.Tw().StepSeconds(4.8);
    EXPECT_EQ(w.EffectCount(game::Missiles::MissileTemplates::HitName), 1);
    w.Tw().StepSeconds(0.3);
    EXPECT_EQ(w.EffectCount(game::Missiles::MissileTemplates::HitName), 0);
}

TEST(Missile, HomesAtTheLiveVelocityAndLooksAlongIt) {
    MissilesTestWorld w(1);
    w.launcher->LoadMissiles(w.Places(), 1);
    auto& target = w.Target({6, 1, 10});
    Missile* m = w.launcher->Launch(target, w.Settings().MissileVelocity(), 10);
    w.Tw().StepSeconds(0.3);
    Vec3 v = m->Rigidbody()->Velocity();
    EXPECT_NEAR(math::Magnitude(v), w.Settings().MissileVelocity().Value(), 1e-3f);
    Vec3 toTarget = math::Normalize(target.GetTransform().Position() - m->GetTransform().Position());
    EXPECT_GT(math::Dot(math::Normalize(v), toTarget), 0.999f);
    EXPECT_GT(math::Dot(m->GetTransform().Forward(), math::Normalize(v)), 0.99f);
    // the target moves: the missile turns after it
    target.GetTransform().SetPosition({-6, 1, 10});
    // Launch was given the setting itself, so a new value reaches a missile already in flight.
    w.Settings().MissileVelocity().SetValue(3); // a changed settings file: the next step flies at 3
    w.Tw().StepSeconds(0.1);
    v = m->Rigidbody()->Velocity();
    EXPECT_NEAR(math::Magnitude(v), 3, 1e-3f);
    toTarget = math::Normalize(target.GetTransform().Position() - m->GetTransform().Position());
    EXPECT_GT(math::Dot(math::Normalize(v), toTarget), 0.999f);
}

// With a limit of 1 s the missile must be alive at 0.9 s and gone at 1.1 s. The target is 30 units
// off, and the check for no hit effect confirms that it was not reached.
TEST(Missile, VanishesWhenItsTimeRunsOut) {
    MissilesTestWorld w(1);
    w.launcher->LoadMissiles(w.Places(), 1);
    auto& far = w.Target({0, 1, 30});
    Handle<Missile> missile(w.launcher->Launch(far, w.Settings().MissileVelocity(), 1.0f));
    w.Tw().StepSeconds(0.9);
    EXPECT_TRUE(missile.IsAlive());
    w.Tw().StepSeconds(0.2);
    EXPECT_FALSE(missile.IsAlive());
    EXPECT_EQ(w.EffectCount(game::Missiles::MissileTemplates::DisappearName), 1);
    EXPECT_EQ(w.EffectCount(game::Missiles::MissileTemplates::HitName), 0);
    EXPECT_FALSE(w.launcher->IsTargetHasMissile(far)); // it may be chosen again
}

TEST(Missile, ALostTargetStopsTimerAndSteeringUntilTheMissileLeavesTheArena) {
    MissilesTestWorld w(1);
    w.launcher->LoadMissiles(w.Places(), 1);
    auto* target = &w.Target({0, 1, 10});
    Missile* m = w.launcher->Launch(*target, w.Settings().MissileVelocity(), 1.0f);
    Handle<Missile> missile(m);
    w.Tw().StepSeconds(0.2);
    // Read before the target is destroyed, as the course the missile has to keep once nothing
    // steers it.
    const Vec3 v = m->Rigidbody()->Velocity();
    w.Tw().World().Destroy(*target);
    w.Tw().StepSeconds(0.1);
    EXPECT_FALSE(m->HasExplosionTimer());
    // Brings the flight to 1.8 s against a limit of 1 s, so a timer still running would have ended
    // it by now.
    w.Tw().StepSeconds(1.5); // past its explosion time: it neither goes off nor vanishes
    ASSERT_TRUE(missile.IsAlive());
    EXPECT_NEAR(math::Distance(m->Rigidbody()->Velocity(), v), 0, 1e-3f);
    EXPECT_EQ(w.EffectCount(game::Missiles::MissileTemplates::DisappearName), 0);
    // out over the edge of the arena it is removed, without an effect
    EXPECT_TRUE(w.Tw().StepUntil([&] { return !missile.IsAlive(); }, 60 * 8));
    EXPECT_EQ(w.EffectCount(game::Missiles::MissileTemplates::DisappearName), 0);
    EXPECT_EQ(w.EffectCount(game::Missiles::MissileTemplates::HitName), 0);
}

// The shipped MissileImpactPower throws a bot a few units up and a few tiles on, not off the map.
TEST(Missile, AHitThrowsABotUpAndOn) {
    MissilesTestWorld w(1);
    game::Bots::Bot* bot = w.bots.Spawn({0, 0.6f, 4});
    ASSERT_NE(bot, nullptr);
    w.Tw().StepSeconds(1.0); // settles on its wheels
    w.launcher->LoadMissiles(w.Places(), 1);
    // Subtracted from the velocity after the hit, so what is measured is the change the hit makes,
    // even if the bot still moves a little.
    const Vec3 before = bot->Rigidbody()->Velocity(); // at rest
    w.launcher->Launch(bot->GetGameObject(), w.Settings().MissileVelocity(), 2);
    // The hit effect serves as the sign that the missile has struck. The velocity is read straight
    // after it, before further steps of gravity and contact can change the throw.
    ASSERT_TRUE(
        w.Tw().StepUntil([&] { return w.EffectCount(game::Missiles::MissileTemplates::HitName) > 0; }, 120));
    const Vec3 throwV = bot->Rigidbody()->Velocity() - before;
    EXPECT_GT(throwV.y, 4.0f);
    EXPECT_LT(throwV.y, 9.0f);
    // Leaves out the height, so the push along the ground is judged apart from the upward throw.
    const float along = math::Magnitude(Vec3(throwV.x, 0, throwV.z));
    EXPECT_GT(along, 3.0f);
    EXPECT_LT(along, 10.0f);
    EXPECT_GT(throwV.z, 0); // on, away from the shooter
    // the test floor is smaller than an arena: the bot lands past its edge and is removed after the top
    Handle<game::Bots::Bot> thrown(bot);
    float highest = bot->GetTransform().Position().y;
    // Follows the bot for up to 90 steps to find the top of its flight. The handle is checked
    // after the step and before the position is read, because the step may have removed the bot
    // and left the raw pointer invalid.
    for (int i = 0; i < 90; ++i) {
        w.Tw().Step();
        if (!thrown.IsAlive())
            break;
        highest = std::max(highest, bot->GetTransform().Position().y);
    }
    EXPECT_GT(highest, 1.5f);
    EXPECT_LT(highest, 5.0f);
}

} // namespace
