#pragma once
// The visible low-poly car, built from procedural meshes: a rounded body with cabin, windows, bumpers,
// spoiler and lights (the body tilts as one), four wheels with hubs (the front ones on steering pivots),
// exhaust smoke and skid trails. Model space: +Z forward, the wheels stand on y = GroundY.
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine::scene {
class World;
class Transform;
} // namespace engine::scene
namespace engine::render {
class MeshRenderer;
}

namespace game::Vehicle {

struct CarModelParts {
    engine::scene::Transform* Model = nullptr;
    engine::scene::Transform* Body = nullptr;
    engine::scene::Transform* FrontLeftWheel = nullptr;
    engine::scene::Transform* FrontRightWheel = nullptr;
    engine::scene::Transform* BackLeftWheel = nullptr;
    engine::scene::Transform* BackRightWheel = nullptr;
    engine::render::MeshRenderer* Paint = nullptr; // the body's colour goes in its property block
};

class CarModel {
public:
    static constexpr float GroundY = 0.1f; // where the tyres touch, in model space
    static constexpr float WheelRadius = 0.23f;

    // Builds "Model" under `parent` at local height `modelHeight`, with its body, wheels and effects
    // (the effects under `effectsParent`, where VehicleEffects finds them).
    static CarModelParts Build(engine::scene::World& world, engine::scene::Transform& parent,
                               float modelHeight, const engine::Color& paint,
                               engine::scene::Transform& effectsParent);
};

} // namespace game::Vehicle
