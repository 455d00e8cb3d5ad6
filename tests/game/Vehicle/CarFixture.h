/*
 * Builds an arena, puts the player's car on it and runs one frame, so a test starts with a car
 * that has been through a step. Tests then drive through Drive, or call the controls on Car and
 * step tw themselves, and read the results from Car, Sphere and Yaw.
 */
#pragma once
// The player's car on a small arena in a headless TestWorld, with the shipped or a given tuning.
#include "engine/physics/Rigidbody.h"
#include "game/Grid/ArenaBuilder.h"
#include "game/Grid/GridDataContainer.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerCarBuilder.h"
#include "game/Vehicle/CarEffects.h"
#include "game/Vehicle/VehicleBehaviour.h"
#include "game/Vehicle/VehicleBehaviourSettings.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#ifndef HD_ASSETS_SOURCE_DIR
#define HD_ASSETS_SOURCE_DIR "assets"
#endif

namespace cartest {

// A load problem fails the test without stopping it, and the settings are still returned. The
// problem's text is read only when there is one.
inline game::Vehicle::VehicleBehaviourSettings ShippedSettings() {
    game::Vehicle::VehicleBehaviourSettings s;
    auto problem = game::Vehicle::VehicleBehaviourSettings::LoadFromFile(
        std::string(HD_ASSETS_SOURCE_DIR) + "/VehicleBehaviourSettings.json", s);
    EXPECT_FALSE(problem) << *problem;
    return s;
}

struct CarFixture {
    tests::support::TestWorld tw;
    // The car is built with a pointer to this member, so the fixture keeps its own copy of the
    // constructor's argument.
    game::Vehicle::VehicleBehaviourSettings settings;
    game::Grid::Arena arena;
    game::PlayerLogic::Player* player = nullptr;

    explicit CarFixture(game::Vehicle::VehicleBehaviourSettings s = ShippedSettings(), int columns = 8,
                        int rows = 8, engine::Vec3 at = {0, 0.52f, 0})
        : settings(s) {
        game::Grid::ArenaLayout layout;
        layout.Columns = columns;
        layout.Rows = rows;
        layout.SpawnRing = 2;
        layout.CornerInset = 0;
        arena = game::Grid::ArenaBuilder::Build(tw.World(), layout);
        player = &game::PlayerLogic::PlayerCarBuilder::Build(tw.World(), &settings, at);
        tw.Step();
    }
    game::Vehicle::VehicleBehaviour& Car() { return *player->VehicleBehaviour(); }
    engine::physics::Rigidbody& Sphere() { return *player->Rigidbody(); }
    // drives: the control calls of one frame, then the frame (as the player's controller does)
    void Drive(int frames, float steer = 0) {
        for (int i = 0; i < frames; ++i) {
            // The controls come before the step and are repeated each frame, because the desired
            // speed is cleared every frame.
            Car().ControlAcceleration();
            Car().ControlTurning(steer);
            tw.Step();
        }
    }
    // An angle that can wrap round, so compare two readings with DeltaAngle and not by
    // subtraction.
    float Yaw() { return Car().GetTransform().EulerAngles().y; }
};

} // namespace cartest
