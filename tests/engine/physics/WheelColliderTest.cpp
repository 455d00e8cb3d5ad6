// A four-wheel car on ray-cast wheels: rests on its springs, accelerates, steers, brakes.
#include "PhysicsTestWorld.h"

#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/HexPrism.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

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

// Wheels keep the resting tiles near them between steps: a car driving over parked tiles across several
// arena cells, with a tile sinking away in front of it and rising again behind it, and then standing while
// the tile under a wheel sinks a little and comes back (it leaves its pile and joins it again under
// another index), must ground every wheel on the very tile and point a fresh ray finds, step after step.
TEST(WheelColliderTest, WheelsOnRestingTilesGroundWhereAFreshRayDoes) {
    PhysicsTestWorld w;
    constexpr int FloorLayer = 8;
    w.physics.SetLayerCollision(FloorLayer, FloorLayer, false);
    const float dx = std::sqrt(3.0f) + 0.05f, dz = 1.55f;
    std::vector<Rigidbody*> tiles;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 24; ++col) {
            auto& tile = w.Object("tile", {col * dx + (row % 2) * dx * 0.5f, -0.5f, (row - 2) * dz});
            tile.SetLayer(FloorLayer);
            tiles.push_back(&tile.AddComponent<Rigidbody>());
            tiles.back()->SetIsKinematic(true);
            auto& floor = w.Object("floor", tile.GetTransform().Position(), &tile.GetTransform());
            floor.SetLayer(FloorLayer);
            floor.AddComponent<ConvexHullCollider>().SetPoints(HexPrismPoints(1, 1, 0.5f));
        }
    }
    Car car = MakeCar(w, {2, 1.0f, 0});
    car.body->GetTransform().SetRotation(math::Euler(0, 90, 0)); // facing +x, along the rows
    w.Steps(30);
    int grounded = 0, compared = 0;
    // one step with every wheel's ground compared with what a fresh ray (outside the step: nothing kept)
    // finds just before it; `moved`: a tile moves inside this step, after the fresh look
    auto step = [&](bool moved) {
        std::optional<RaycastHit> fresh[4];
        for (int i = 0; i < 4; ++i) {
            const scene::Transform& t = car.wheels[i]->GetTransform();
            fresh[i] =
                w.physics.WheelRay(t.TransformPoint(car.wheels[i]->Center()), -math::UpOf(t.Rotation()),
                                   car.wheels[i]->SuspensionDistance() + car.wheels[i]->Radius(),
                                   w.physics.Layers().Row(0), car.body);
        }
        w.Steps(1);
        if (moved)
            return;
        ++compared;
        for (int i = 0; i < 4; ++i) {
            WheelHit hit;
            ASSERT_EQ(car.wheels[i]->GetGroundHit(hit), fresh[i].has_value())
                << "step " << compared << " wheel " << i;
            if (!fresh[i])
                continue;
            EXPECT_EQ(hit.collider, fresh[i]->collider) << "step " << compared << " wheel " << i;
            EXPECT_EQ(hit.point, fresh[i]->point) << "step " << compared << " wheel " << i;
            ++grounded;
        }
    };
    Rigidbody* sinking = tiles[2 * 24 + 8]; // the middle row, ahead of the car
    for (int i = 0; i < 220; ++i) {
        if (i == 40 || i == 200) // up again once the car is well past it
            sinking->MovePosition(sinking->Position() + Vec3(0, i == 40 ? -3.0f : 3.0f, 0));
        for (WheelCollider* wheel : car.wheels)
            wheel->SetMotorTorque(car.body->Velocity().x < 5 ? 300.0f : 0.0f);
        step(i == 40 || i == 200);
    }
    EXPECT_GT(car.body->Position().x, 26.0f); // crossed into the third cell of the arena
    EXPECT_LT(car.body->Position().y, 1.0f);
    EXPECT_GT(grounded, compared * 2); // on the ground most of the way (not over the sunk tile)

    for (WheelCollider* wheel : car.wheels)
        wheel->SetMotorTorque(0);
    for (int i = 0; i < 60; ++i) { // held still where it is
        car.body->SetVelocity(Vec3(0));
        car.body->SetAngularVelocity(Vec3(0));
        step(false);
    }
    WheelHit under;
    int on = 0; // a wheel on a tile
    while (on < 4 && !car.wheels[on]->GetGroundHit(under))
        ++on;
    ASSERT_LT(on, 4);
    Rigidbody* tile = under.collider->AttachedRigidbody();
    ASSERT_NE(tile, nullptr);
    for (float dy : {-0.1f, 0.1f}) {
        tile->MovePosition(tile->Position() + Vec3(0, dy, 0));
        step(true);
        for (int i = 0; i < 10; ++i) // parked again after a step at rest
            step(false);
    }
    ASSERT_TRUE(car.wheels[on]->GetGroundHit(under));
    EXPECT_EQ(under.collider->AttachedRigidbody(), tile);
}
