#pragma once
// The bot templates: one rigged car (body, four wheel colliders, sensors, tile trigger, collision relay,
// skin slot) in three looks, plus "Bot", which picks one of the looks at random each time it is built.
//
// The root's pivot sits PivotBelowGround under the wheels' contact with the floor, so at rest it is a
// little below the floor's top: the bots' floor probes aim at points at the pivot's height, which then lie
// inside a tile where there is one (docs/bots.md).
#include <string>
#include <vector>

namespace engine::scene {
class TemplateRegistry;
}

namespace game::Bots {

struct BotRig {
    static constexpr float PivotBelowGround = 0.08f; // pivot to wheel contact at rest
    static constexpr float Mass = 2.0f;
    static constexpr float WheelRadius = 0.27f;
    static constexpr float WheelMass = 1.0f;
    static constexpr float WheelBase = 1.1f;  // front to back axle
    static constexpr float TrackWidth = 0.9f; // left to right wheel
    static constexpr float SuspensionDistance = 0.2f;
    static constexpr float Spring = 320.0f;
    static constexpr float Damper = 30.0f;
    static constexpr float ForwardGrip = 1.4f; // stiffness of the tyres' forward friction
    static constexpr float SideGrip = 2.0f;    // and of their sideways friction: bots corner hard
    // the sensors' reaches (docs/bots.md): near probe 2 ahead, the dodge probes at 3.2 and 4.8 ahead and
    // the side probes 2.4 aside, each of the last three times the difficulty's ray factor
    static constexpr float ForwardRaycastDistance = 2.0f;
    static constexpr float SideRaycastDistance = 1.0f;
    static constexpr float FirstRayDistanceMultiplier = 1.0f;
    static constexpr float SecondRayDistanceMultiplier = 2.4f;
    static constexpr float ThirdRayDistanceMultiplier = 1.6f;
};

class BotTemplates {
public:
    static constexpr const char* RandomLook = "Bot";
    static const std::vector<std::string>& Looks(); // "BotRacer", "BotBuggy", "BotHauler"

    // Registers the three looks and "Bot" (idempotent).
    static void Register(engine::scene::TemplateRegistry& templates);
};

} // namespace game::Bots
