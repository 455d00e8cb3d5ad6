#pragma once
// The templates of the missile and of its two effects, built from procedural meshes and particles:
//   Missile              Missile, Rigidbody (layer Missile; kinematic while loaded, no gravity, no
//                        collider: it hits by distance, never by contact)
//     Rocket             the visible rocket along +Z: white body, red nose and fins, a dark nozzle
//     Exhaust            at the tail: a bright trail and a small flame, both on only in flight
//   Fx/MissileHit        Effect: a fire and smoke burst, a short flash and the hit sound
//   Fx/MissileDisappear  Effect: a small grey puff
#include <string>
#include <vector>

namespace engine::scene {
class TemplateRegistry;
}

namespace game::Missiles {

class MissileTemplates {
public:
    static constexpr const char* MissileName = "Missile";
    static constexpr const char* HitName = "Fx/MissileHit";
    static constexpr const char* DisappearName = "Fx/MissileDisappear";
    static constexpr float RocketLength = 0.55f;
    static constexpr float RocketRadius = 0.07f;

    static void Register(engine::scene::TemplateRegistry& templates);
    // the effect templates Register adds (what the effects table may name)
    static std::vector<std::string> EffectNames() { return {HitName, DisappearName}; }
};

} // namespace game::Missiles
