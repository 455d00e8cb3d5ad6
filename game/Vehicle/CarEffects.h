#pragma once
// The effects every car of the player's kind carries beside its body: exhaust smoke out of the back and a
// skid mark behind each back wheel (VehicleEffects switches them). The car's look itself is its body
// (game/Customization). Model space: +Z forward, the tyres touch the ground at GroundY.
namespace engine::scene {
class World;
class Transform;
} // namespace engine::scene

namespace game::Vehicle {

class CarEffects {
public:
    static constexpr float GroundY = 0.1f; // where the tyres touch, in model space

    // Builds the effects under `effectsParent`, for a model `modelHeight` above it.
    static void Build(engine::scene::World& world, engine::scene::Transform& effectsParent,
                      float modelHeight);
};

} // namespace game::Vehicle
