#pragma once
// The player's car object, as the scene holds it:
//   PlayerCar            Player
//     Sphere             layer Car: the physics sphere (Rigidbody, SphereCollider) with its GridTrigger,
//                        whose volume is the sphere itself
//       Contact          layer CarContact: TriggerEnterCollider for the collision sound
//     CarRoot            VehicleBehaviour, VehicleEffects; exhaust and skid trails
//       Model            the car's model frame, RayMaxDistance below the root
//         SkinSlot       SkinSlot: the body (game/Customization) 0.5 below it, tyres on the floor; the
//                        template shows a placeholder body that the skin service replaces
// The sphere's mass and drags are the car's tuning next to the settings asset (docs/arena-and-car.md).
#include "engine/core/Math.h"

#include <string>

namespace engine::scene {
class World;
}
namespace game::Vehicle {
struct VehicleBehaviourSettings;
}

namespace game::PlayerLogic {

class Player;

struct PlayerCarTuning {
    float SphereRadius = 0.5f;
    float SphereMass = 1.0f;
    float SphereDrag = 1.2f; // top speed with the shipped settings: about 7.5 units/s
    float ModelDepth = 0.6f; // the model hangs this far below the root (the ground ray's reach)
    float ContactRadius = 0.85f;
    std::string PlaceholderBody = "BodyRoadster"; // the body shown before the saved one is put on
};

class PlayerCarBuilder {
public:
    // `settings` may be null: the car then reports its missing settings asset and does not drive.
    static Player& Build(engine::scene::World& world, const game::Vehicle::VehicleBehaviourSettings* settings,
                         const engine::Vec3& position, const PlayerCarTuning& tuning = {});
};

} // namespace game::PlayerLogic
