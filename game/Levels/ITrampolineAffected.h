#pragma once
// What a car does when a trampoline throws it. The receiver sits on the object of the car's collider
// that meets the throw volume (the player's physics sphere, a bot's root): the trampoline looks for it
// on that collider's own object only.
#include "engine/core/Math.h"

namespace game::Levels {

class ITrampolineAffected {
public:
    virtual ~ITrampolineAffected() = default;
    virtual void ForceByTrampoline(const engine::Vec3& force) = 0;
};

} // namespace game::Levels
