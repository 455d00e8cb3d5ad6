// A four-wheel car on ray-cast wheels: rests on its springs, accelerates, steers, brakes.
#include "PhysicsTestWorld.h"

#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace physicstest;

namespace {
struct Car {
    Rigidbody* body;
    WheelCollider* wheels[4]; // front left, front right, back left, back right
};

Car MakeCar(PhysicsTestWorld& w, const Vec3& at) {
    Car car{};
    auto& root = w.Object("car", at);
    root.AddComponent<BoxCollider>().SetSize({1.6f, 0.5f, 3});
    car.body = &root.AddComponent<Rigidbody>();
    car.body->SetMass(400);
    const Vec3 spots[4] = {
        {-0.8f, -0.2f, 1.2f}, {0.8f, -0.2f, 1.2f}, {-0.8f, -0.2f, -1.2f}, {0.8f, -0.2f, -1.2f}};
    for (int i = 0; i < 4; ++i) {
        auto& wheel = w.Object("wheel" + std::to_string(i), at + spots[i], &root.GetTransform());
        car.wheels[i] = &wheel.AddComponent<WheelCollider>();
        car.wheels[i]->SetRadius(0.35f);
    }
    return car;
}
} // namespace

TEST(WheelColliderTest, DefaultsAreTheDocumentedOnes) {
    PhysicsTestWorld w;
    auto& wheel = w.Object("w").AddComponent<WheelCollider>();
    EXPECT_FLOAT_EQ(wheel.Mass(), 20);
    EXPECT_FLOAT_EQ(wheel.Radius(), 0.5f);
    EXPECT_FLOAT_EQ(wheel.WheelDampingRate(), 0.25f);
    EXPECT_FLOAT_EQ(wheel.SuspensionDistance(), 0.3f);
    EXPECT_FLOAT_EQ(wheel.SuspensionSpring().spring, 35000);
    EXPECT_FLOAT_EQ(wheel.SuspensionSpring().damper, 4500);
    EXPECT_FLOAT_EQ(wheel.SuspensionSpring().targetPosition, 0.5f);
    EXPECT_FLOAT_EQ(wheel.ForwardFriction().extremumSlip, 0.4f);
    EXPECT_FLOAT_EQ(wheel.ForwardFriction().asymptoteValue, 0.5f);
    EXPECT_FLOAT_EQ(wheel.SidewaysFriction().extremumSlip, 0.2f);
    EXPECT_FLOAT_EQ(wheel.SidewaysFriction().asymptoteValue, 0.75f);
    EXPECT_FLOAT_EQ(wheel.SidewaysFriction().stiffness, 1);
    EXPECT_FALSE(wheel.IsGrounded());
}

TEST(WheelColliderTest, CarRestsOnItsSpringsThenAcceleratesSteersAndBrakes) {
    PhysicsTestWorld w;
    w.Box({0, -0.5f, 0}, {200, 1, 200}, "ground");
    Car car = MakeCar(w, {0, 1.0f, 0});
    w.Steps(100);
    for (WheelCollider* wc : car.wheels)
        EXPECT_TRUE(wc->IsGrounded());
    float restY = car.body->Position().y;
    EXPECT_GT(restY, 0.6f); // held up by the wheels, chassis clear of the ground
    EXPECT_LT(glm::length(car.body->Velocity()), 0.1f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, 400 * 9.81f / 4, 400 * 9.81f / 4 * 0.2f); // each wheel carries a quarter
    Vec3 pose;
    Quat q;
    car.wheels[0]->GetWorldPose(pose, q);
    EXPECT_NEAR(pose.y, 0.35f, 0.05f); // the visual wheel sits on the ground

    // motor torque on the front wheels drives forward (+Z)
    for (int i = 0; i < 2; ++i)
        car.wheels[i]->SetMotorTorque(400);
    w.Steps(100);
    Vec3 v = car.body->Velocity();
    EXPECT_GT(v.z, 2.0f);
    EXPECT_LT(std::fabs(v.x), 0.3f);
    EXPECT_GT(car.wheels[0]->Rpm(), 10);

    // steering right turns the heading toward +X (positive yaw)
    for (int i = 0; i < 2; ++i)
        car.wheels[i]->SetSteerAngle(20);
    w.Steps(50);
    Vec3 forward = math::ForwardOf(car.body->Rotation());
    EXPECT_GT(forward.x, 0.2f);
    EXPECT_GT(car.body->Velocity().x, 0.5f);

    // brakes stop it
    for (WheelCollider* wc : car.wheels) {
        wc->SetMotorTorque(0);
        wc->SetSteerAngle(0);
        wc->SetBrakeTorque(3000);
    }
    w.Steps(200);
    EXPECT_LT(glm::length(car.body->Velocity()), 0.2f);
}
