#pragma once
// The catalogue's car bodies as designs: how each looks (its shell, details and glowing parts, built into
// a ModelKit), its paint, its wheel layout and its missile launch places. Body space: +Z forward, +X right,
// the tyres touch the ground at y = GroundY.
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace game::Customization {

struct ModelKit;

struct BodyDesign {
    static constexpr float GroundY = 0.1f;

    std::string name;                       // the template is "Body" + name
    engine::Color paint;                    // the shell's colour on the player's car
    float wheelBase = 1.12f;                // front to back axle
    float track = 1.0f;                     // left to right wheel centre
    float wheelScale = 1.0f;                // wheel holders' scale: the wheel kinds' size on this body
    std::string ownWheel;                   // the wheel template the body comes with
    std::vector<engine::Vec3> launchPlaces; // 2 to 4, on the roof or the sides
    void (*build)(ModelKit& kit) = nullptr;
};

// Every body, in no particular order (the catalogue asset decides the shop order and the ids).
const std::vector<BodyDesign>& BodyDesigns();

} // namespace game::Customization
