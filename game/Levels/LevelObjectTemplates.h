#pragma once
// The templates a level may place (assets/LevelsContainer.json names them): a trampoline and coins.
//   "Trampoline"  a low pad (2.2 x 2.8, 0.14 high, sloped edges) on the floor layer, so cars drive onto
//                 it and the bots' floor probes read it as floor; a chevron arrow on top shows the throw;
//                 a throw volume above it on a layer of its own (the bots' wall probe never sees it);
//                 side rails on the trampoline layer that the wall probe turns away from, and two thin
//                 entry posts that it ignores. The child "Direction" points the throw (forward, pitched
//                 DefaultPitch degrees up); the preparation can set force and pitch per placement.
//   "Coin"        one spinning gold coin.
//   "CoinRow"     five coins in a line along the object's forward axis, 1.5 apart.
//   "CoinRing"    eight coins on a ring of radius 2.6.
// Every template's root carries a LevelObject; coins are direct children of it (the level counts only
// those). Each template has a footprint, the circles it covers on the floor, that the levels catalogue
// checks placements with.
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::scene {
class GameObject;
class TemplateRegistry;
} // namespace engine::scene

namespace game::Levels {

struct FootprintCircle {
    engine::Vec2 At{0}; // x, z in the object's own frame
    float Radius = 0;
};

struct LevelObjectTemplateInfo {
    std::string Name;
    std::vector<FootprintCircle> Footprint;
    bool IsTrampoline = false;
};

class LevelObjectTemplates {
public:
    static constexpr float DefaultForce = 9.0f;  // impulse of a throw (the player's sphere weighs 1)
    static constexpr float DefaultPitch = 42.0f; // degrees above the floor
    static constexpr float CoinHeight = 0.6f;    // a coin's centre above the floor

    static const std::vector<LevelObjectTemplateInfo>& All();
    static const LevelObjectTemplateInfo* Find(std::string_view name);
    static void Register(engine::scene::TemplateRegistry& templates);

    // The trampoline's throw as set up by a placement (force and the angle above the floor, degrees).
    static void SetThrow(engine::scene::GameObject& trampolineRoot, float force, float pitch);
};

} // namespace game::Levels
