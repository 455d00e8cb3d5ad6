#pragma once
// What the missile factory makes a missile from: the template, where it appears and what it hangs under.
#include "engine/core/Math.h"

#include <string>

namespace engine::scene {
class Transform;
}

namespace game::Missiles {

struct MissileSpawnContext {
    std::string MissilePrefab;
    engine::Vec3 Pos{0};
    engine::scene::Transform* Parent = nullptr;
};

} // namespace game::Missiles
