// The car model's numbered rules: speed smoothing and standstill settling, reverse steering, the steering
// gates, the body's follow of its ball, grip, extra gravity off the floor, the angular-drag rule, the wheels,
// and the settings asset.
#include "tests/game/Vehicle/CarFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Customization/WheelDesigns.h"

using namespace cartest;
using engine::Vec3;
using game::Vehicle::VehicleBehaviourSettings;
namespace math = engine::math;

namespace {
float YawChange(float from, float to) {
    return math::DeltaAngle(from, to);
}
} // namespace

TEST(VehicleBehaviourTest, SpeedTargetSmoothsTowardTheInputAndDecaysWithout) {
    CarFixture f;
    f.Drive(60);
    float driven = f.Car().SpeedTarget();
    EXPECT_NEAR(driven, f.settings.maxSpeed, 0.05f);
    f.tw.Step(); // no control call: the desired speed is 0 this frame
    float dt = float(f.tw.FrameTime());
    EXPECT_NEAR(f.Car().SpeedTarget(), math::SmoothStep(driven, 0, dt * f.settings.acceleration), 1e-4);
    EXPECT_EQ(f.Car().Speed(), 0.0f); // cleared every frame
    // with no input the car slows down and, once slow, is pulled to a standstill
    f.tw.StepSeconds(3);
    EXPECT_LT(math::Magnitude(f.Sphere().Velocity()), 0.05f);
    EXPECT_NEAR(f.Car().SpeedTarget(), 0, 1e-3);
}

TEST(VehicleBehaviourTest, ReversingTurnsTheOtherWay) {
    CarFixture forward, reverse;
    float y0 = forward.Yaw();
    forward.Drive(40, 1.0f);
    for (int i = 0; i < 40; ++i) {
        reverse.Car().ControlBrake(); // slow enough: braking reverses
        reverse.Car().ControlTurning(1.0f);
        reverse.tw.Step();
    }
    EXPECT_LT(reverse.Car().SpeedTarget(), 0);
    EXPECT_GT(YawChange(y0, forward.Yaw()), 5);  // right
    EXPECT_LT(YawChange(y0, reverse.Yaw()), -5); // left
}

TEST(VehicleBehaviourTest, SteeringGates) {
    struct Case {
        const char* name;
        bool turnWhenStationary, turnInAir;
        float height; // of the sphere above the floor's top
        bool turns;
    };
    const Case cases[] = {
        {"stationary, allowed", true, true, 0.52f, true},
        {"stationary, not allowed", false, true, 0.52f, false},
        {"in the air, allowed", true, true, 30.0f, true},
        {"in the air, not allowed", true, false, 30.0f, false},
    };
    for (const Case& c : cases) {
        VehicleBehaviourSettings s = ShippedSettings();
        s.turnWhenStationary = c.turnWhenStationary;
        s.turnInAir = c.turnInAir;
        CarFixture f(s, 4, 4, {0, c.height, 0});
        f.tw.Step(2);
        for (int i = 0; i < 5; ++i) {
            f.Car().ControlTurning(1.0f); // no acceleration: the car stands (or falls straight down)
            f.tw.Step();
        }
        EXPECT_EQ(f.Car().RotateTarget() > 1.0f, c.turns) << c.name;
    }
}

// The car's body trails its physics ball with an eased follow: after the ball is moved a metre sideways
// the body still trails by more than half of it two frames on (no snap), and by under a tenth ten frames
// on (a follow rate of 15 a second at 60 frames a second; a rate of 10 leaves about a sixth).
TEST(VehicleBehaviourTest, TheBodyCatchesUpWithItsBallAtTheFollowRate) {
    CarFixture f;
    f.tw.StepSeconds(1); // settled at rest
    auto trail = [&] { return f.Sphere().Position().x - f.Car().GetTransform().Position().x; };
    const float rest = trail();
    f.Sphere().SetPosition(f.Sphere().Position() + Vec3(1, 0, 0));
    f.tw.Step(2);
    EXPECT_GT(trail() - rest, 0.5f) << "the body eases after its ball";
    f.tw.Step(8);
    EXPECT_LT(trail() - rest, 0.1f) << "and has nearly caught up ten frames on";
}

TEST(VehicleBehaviourTest, GripKeepsDriftShareOfTheSidewaysSpeed) {
    for (float drift : {0.0f, 0.3f, 1.0f}) {
        VehicleBehaviourSettings s = ShippedSettings();
        s.drift = drift;
        CarFixture f(s);
        f.tw.Step(10);
        ASSERT_TRUE(f.Car().NearGround());
        f.Sphere().SetVelocity({3, 0, 0}); // sideways: the car faces +Z
        f.Car().FixedUpdate();
        EXPECT_NEAR(f.Sphere().Velocity().x, 3 * (drift / 10 + 0.9f), 1e-4) << drift;
    }
}

TEST(VehicleBehaviourTest, OffTheFloorTheSphereGainsGravityEveryStep) {
    CarFixture f(ShippedSettings(), 4, 4, {0, 40, 0});
    f.Sphere().SetVelocity({3, 0, 0}); // fast enough that the standstill settling stays out
    f.Car().FixedUpdate();
    EXPECT_FALSE(f.Car().NearGround());
    EXPECT_NEAR(f.Sphere().Velocity().y, -f.settings.gravity, 1e-5);
    f.Car().FixedUpdate();
    EXPECT_NEAR(f.Sphere().Velocity().y, -2 * f.settings.gravity, 1e-5);
}

TEST(VehicleBehaviourTest, AngularDragMinusOneKeepsTheBodysOwn) {
    for (float drag : {-1.0f, 0.0f, 3.0f}) {
        VehicleBehaviourSettings s = ShippedSettings();
        s.angularDrag = drag;
        CarFixture f(s);
        EXPECT_FLOAT_EQ(f.Sphere().AngularDrag(), drag == -1.0f ? 0.05f : drag) << drag;
    }
}

TEST(VehicleBehaviourTest, FrontWheelsSteerAndAllWheelsSpin) {
    CarFixture f;
    f.Drive(45, 1.0f);
    auto* pivot = f.Car().FrontLeftWheel()->Parent();
    float steer = math::DeltaAngle(0, pivot->LocalEulerAngles().y);
    EXPECT_NEAR(steer, f.Car().RotateTarget() * 0.5f, 3.0f);
    EXPECT_GT(steer, 5);
    EXPECT_EQ(f.Car().WheelCountInList(), 4u);
    for (auto* wheel : {f.Car().FrontLeftWheel(), f.Car().BackRightWheel()})
        EXPECT_GT(math::Angle(wheel->LocalRotation(), math::Identity()), 1.0f);
    EXPECT_NEAR(f.Car().WheelRadius(), 2 * game::Customization::WheelDesign::Radius, 0.02f);
}

TEST(VehicleBehaviourTest, WithoutWheelTypeTheWheelsDoNotSpinButStillSteer) {
    CarFixture f;
    f.Car().SetVehicleType(game::Vehicle::VehicleType::None);
    f.Drive(45, 1.0f);
    EXPECT_LT(math::Angle(f.Car().BackLeftWheel()->LocalRotation(), math::Identity()), 1e-3f);
    EXPECT_GT(math::DeltaAngle(0, f.Car().FrontLeftWheel()->Parent()->LocalEulerAngles().y), 5);
}

TEST(VehicleBehaviourTest, MissingSettingsIsReportedAndTheCarDoesNotDrive) {
    tests::support::TestWorld tw;
    game::Grid::ArenaBuilder::Build(tw.World(), {});
    auto& player = game::PlayerLogic::PlayerCarBuilder::Build(tw.World(), nullptr, {0, 0.52f, 0});
    EXPECT_TRUE(tw.Log().ContainsError("Vehicle is missing Vehicle Settings asset."));
    for (int i = 0; i < 60; ++i) {
        player.VehicleBehaviour()->ControlAcceleration();
        tw.Step();
    }
    EXPECT_LT(math::Magnitude(player.Rigidbody()->Velocity()), 0.05f);
}

TEST(VehicleBehaviourTest, SettingsAssetValidates) {
    VehicleBehaviourSettings s;
    EXPECT_FALSE(VehicleBehaviourSettings::LoadFromText(R"({"steering": 70})", "v.json", s));
    EXPECT_EQ(s.steering, 70);
    EXPECT_EQ(s.maxSpeed, 30); // left out: the record's default
    auto bad = VehicleBehaviourSettings::LoadFromText(R"({"drift": 2, "steering": 90})", "v.json", s);
    ASSERT_TRUE(bad);
    EXPECT_NE(bad->find("v.json"), std::string::npos);
    EXPECT_NE(bad->find("drift"), std::string::npos);
    EXPECT_EQ(s.steering, 70); // untouched by a text that does not validate
    EXPECT_TRUE(VehicleBehaviourSettings::LoadFromText("[1, 2]", "v.json", s));
    EXPECT_TRUE(VehicleBehaviourSettings::LoadFromText("{ not json", "v.json", s));
}
