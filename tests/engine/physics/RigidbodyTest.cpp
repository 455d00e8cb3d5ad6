// Bodies in the world: resting, rolling, the force modes, teleports, sleep.
#include "PhysicsTestWorld.h"

#include "engine/physics/ForceMode.h"

#include <gtest/gtest.h>

using namespace physicstest;

// The pose, the transform's copy of it and the velocity are checked at rest first. Sleep is
// checked separately, because a body has to stay slow for a while before it may sleep: the further
// 150 steps give it 3 s at 0.02 s a step.
TEST(RigidbodyTest, SphereDroppedOnABoxComesToRestOnIt) {
    PhysicsTestWorld w;
    w.Box({0, 0, 0}, {10, 1, 10}); // top at y = 0.5
    Rigidbody& ball = w.Ball({0, 3, 0});
    w.Steps(200);
    // Box top at 0.5 plus the ball's radius of 0.5 puts the resting centre at 1.0.
    EXPECT_NEAR(ball.Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(ball.GetTransform().Position().y, ball.Position().y, 1e-5f); // pose written back
    EXPECT_LT(glm::length(ball.Velocity()), 0.05f);
    w.Steps(150);
    EXPECT_TRUE(ball.IsSleeping());
}

namespace {
// The slope counter-force of the car model: cancels gravity's pull along the slope in proportion to
// how much the slope runs across the car. The car stands across the slope: its right axis lies in the
// slope's plane, pointing uphill.
class SlopeHold : public scene::Component {
public:
    SlopeHold(Rigidbody& body, const Vec3& right) : _body(body), _right(right) {}
    // Runs every fixed step, since an acceleration lasts for one step only. With a slope tilted 20
    // degrees about Z, n is (-sin 20, cos 20, 0), c comes out as +Z and m as (-cos 20, -sin 20,
    // 0), the unit vector pointing downhill. Gravity's share along m is g * sin 20, and pushing by
    // that much along -m leaves only the part pressing into the slope.
    void FixedUpdate() override {
        PhysicsWorld& world = *GetWorld().Systems().Get<PhysicsWorld>();
        // The ray starts at the body's centre, inside its own collider. Casts skip a collider they
        // start in, so the slope below is what answers.
        auto hit = world.Raycast(_body.Position(), {0, -1, 0}, 2.0f, 1u << 0);
        Vec3 n = hit ? hit->normal : Vec3(0);
        Vec3 g = world.Gravity();
        Vec3 c = math::Normalize(math::Cross(n, g));
        Vec3 m = math::Cross(c, n);
        // The right axis points uphill and m downhill, so their dot product is -1 here; without
        // fabs the force would flip and push the ball down. Acceleration mode keeps the balance
        // independent of mass.
        _body.AddForce(-m * math::Dot(g, m) * std::fabs(math::Dot(_right, m)), ForceMode::Acceleration);
    }

private:
    // Held by reference, so the body must outlive this component; in the test both sit on the same
    // object.
    Rigidbody& _body;
    Vec3 _right;
};
} // namespace

TEST(RigidbodyTest, SphereRollsDownASlopeAndTheCounterForceHoldsIt) {
    for (bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "with the counter-force" : "free");
        PhysicsTestWorld w;
        BoxCollider& slope = w.Box({0, 0, 0}, {20, 1, 20});
        slope.GetTransform().SetRotation(math::Euler(0, 0, 20)); // falls away toward -X
        // A ball touching the slope at x = 0 has its centre at (0.5 + 0.5) / cos 20, about 1.06,
        // so this one starts with a small gap. The ten steps before the start position is taken
        // let it land, keeping the drop out of the measured distance.
        Rigidbody& ball = w.Ball({0, 1.2f, 0});
        if (hold)
            ball.GetGameObject().AddComponent<SlopeHold>(ball,
                                                         math::Rotate(math::Euler(0, 0, 20), {1, 0, 0}));
        w.Steps(10);
        Vec3 start = ball.Position();
        w.Steps(100);
        float moved = glm::length(ball.Position() - start);
        if (hold)
            EXPECT_LT(moved, 0.05f);
        else {
            EXPECT_GT(moved, 1.0f);
            EXPECT_LT(ball.Position().x, start.x); // downhill
        }
    }
}

TEST(RigidbodyTest, ForceModesChangeVelocityAsDefinedForTwoMasses) {
    struct Case {
        ForceMode mode;
        float massFactor; // velocity change = 2 * massFactor(m) * dtFactor
        bool perMass;
        bool overStep;
    };
    const Case cases[] = {{ForceMode::Force, 1, true, true},
                          {ForceMode::Acceleration, 1, false, true},
                          {ForceMode::Impulse, 1, true, false},
                          {ForceMode::VelocityChange, 1, false, false}};
    for (float mass : {1.0f, 4.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mass " << mass << " mode " << int(c.mode));
            PhysicsTestWorld w;
            Rigidbody& ball = w.Ball({0, 10, 0}, 0.5f, mass);
            ball.SetUseGravity(false);
            w.Steps(1);
            ball.AddForce({2, 0, 0}, c.mode);
            w.Steps(1);
            // For mass 4 this gives 2 / 4 * 0.02 = 0.01 for Force, 0.04 for Acceleration, 0.5 for
            // Impulse and 2 for VelocityChange.
            float expected = 2.0f / (c.perMass ? mass : 1.0f) * (c.overStep ? 0.02f : 1.0f);
            EXPECT_NEAR(ball.Velocity().x, expected, 1e-4f);
            EXPECT_NEAR(ball.Velocity().y, 0, 1e-6f);
        }
    }
}

TEST(RigidbodyTest, WritingTheTransformTeleportsAndKeepsVelocity) {
    PhysicsTestWorld w;
    Rigidbody& ball = w.Ball({0, 10, 0});
    ball.SetUseGravity(false);
    w.Steps(1);
    ball.SetVelocity({1, 0, 0});
    ball.GetTransform().SetPosition({5, 5, 5});
    EXPECT_NEAR(ball.Position().x, 5, 1e-5f); // reads see the write at once
    w.Steps(1);
    // One 0.02 s step at 1 m/s from the written x of 5: the teleport neither clears the velocity
    // nor loses the step's motion.
    EXPECT_NEAR(ball.Position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(ball.Position().y, 5, 1e-4f);
    EXPECT_NEAR(ball.Velocity().x, 1, 1e-4f);

    // writing an ancestor moves the body too
    auto& parent = w.Object("parent", {0, 0, 0});
    ball.GetTransform().SetParent(&parent.GetTransform());
    // The parent was at the origin when the ball was attached, so lifting it by 20 takes the ball
    // from y = 5 to 25.
    parent.GetTransform().SetPosition({0, 20, 0});
    w.Steps(1);
    EXPECT_NEAR(ball.Position().y, 25, 1e-3f);
}

TEST(RigidbodyTest, SleepWakeAndKinematicSwitch) {
    PhysicsTestWorld w;
    w.Box({0, 0, 0}, {10, 1, 10});
    Rigidbody& ball = w.Ball({0, 1.0f, 0});
    w.Steps(2);
    ball.Sleep();
    EXPECT_TRUE(ball.IsSleeping());
    // The push itself has to wake the body, before any step runs. At 10 m/s one step then lifts it
    // by almost 0.2, well past the 1.1 checked below.
    ball.AddForce({0, 10, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(ball.IsSleeping());
    w.Steps(1);
    EXPECT_GT(ball.Position().y, 1.1f);

    ball.SetIsKinematic(true);
    float y = ball.Position().y;
    w.Steps(20);
    EXPECT_NEAR(ball.Position().y, y, 1e-5f); // kinematic bodies ignore gravity
    // The ball was flying up at nearly 10 m/s before it turned kinematic. Had that speed survived
    // the switch, it would still be climbing after these 0.4 s, so the check below needs it to
    // start again from rest.
    ball.SetIsKinematic(false);
    w.Steps(20);
    EXPECT_LT(ball.Position().y, y - 0.1f);
}

TEST(RigidbodyTest, DeactivatingTheObjectTakesTheBodyOutAndBackAtItsPose) {
    PhysicsTestWorld w;
    w.Box({0, 0, 0}, {10, 1, 10});
    Rigidbody& ball = w.Ball({0, 3, 0});
    w.Steps(5);
    ball.GetGameObject().SetActive(false);
    EXPECT_FALSE(ball.InWorld());
    // Written while the body is out of the world; on reactivation it must start from this pose,
    // not from the one it left with.
    ball.GetTransform().SetPosition({2, 4, 0});
    w.Steps(5);
    ball.GetGameObject().SetActive(true);
    w.Steps(1);
    EXPECT_NEAR(ball.Position().x, 2, 1e-4f);
    EXPECT_LT(ball.Position().y, 4);
}

TEST(RigidbodyTest, SolverIterationsMapToTheLargestDynamicSum) {
    PhysicsTestWorld w;
    Rigidbody& a = w.Ball({0, 0, 0});
    Rigidbody& tile = w.Ball({5, 0, 0});
    tile.SetIsKinematic(true);
    tile.SetSolverIterations(1);
    tile.SetSolverVelocityIterations(1);
    a.SetSolverIterations(12);
    w.Steps(1);
    // The sum is position plus velocity iterations per body. Only the first was set on this ball,
    // so the 1 is its default velocity count.
    EXPECT_EQ(w.physics.SolverIterationsInUse(), 13); // 12 + 1; the kinematic tile does not count
}

TEST(RigidbodyTest, RestingKinematicTileStillCarriesAnswersAndFollowsWrites) {
    // idle kinematic bodies are parked out of Bullet's object list: nothing the game sees may change
    PhysicsTestWorld w;
    auto& tileObject = w.Object("tile", {0, 0, 0});
    tileObject.AddComponent<BoxCollider>().SetSize({4, 1, 4}); // top at 0.5
    Rigidbody& tile = tileObject.AddComponent<Rigidbody>();
    tile.SetIsKinematic(true);
    // Five steps without a write let the tile fall asleep, so the ray and the landing below meet a
    // resting body.
    w.Steps(5);
    EXPECT_TRUE(tile.IsSleeping());
    auto hit = w.physics.Raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_EQ(hit->Body(), &tile);

    Rigidbody& ball = w.Ball({0, 2, 0});
    w.Steps(60);
    EXPECT_NEAR(ball.Position().y, 1.0f, 0.05f); // lands on the resting tile

    tileObject.GetTransform().SetPosition({10, 0, 0}); // a write teleports even a resting tile
    w.Steps(1);
    EXPECT_FALSE(w.physics.Raycast({0, 5, 0}, {0, -1, 0}, 4.4f, 1u << 0, QueryTriggers::Ignore) &&
                 w.physics.Raycast({0, 5, 0}, {0, -1, 0}, 4.4f)->Body() == &tile);
    auto moved = w.physics.Raycast({10, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Body(), &tile);
    // Sleeping or not, the ball must notice that its support is gone; 0.6 s of falling takes it
    // well below its old rest height of 1.0.
    w.Steps(30);
    EXPECT_LT(ball.Position().y, 0.5f); // its floor went away

    w.Steps(5);
    // No step runs between these switches and the casts, so queries must see a collider go and
    // return at once, even on a resting body.
    tileObject.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(w.physics.Raycast({10, 5, 0}, {0, -1, 0}, 10));
    tileObject.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(w.physics.Raycast({10, 5, 0}, {0, -1, 0}, 10));
}
