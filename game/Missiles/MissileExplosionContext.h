#pragma once
// Sent when a missile reaches its target: the target and the missile (still alive while it is sent).
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace game::Missiles {

class Missile;

struct MissileExplosionContext {
    engine::scene::Handle<engine::scene::GameObject> Target;
    game::Missiles::Missile* Missile = nullptr;
};

} // namespace game::Missiles
