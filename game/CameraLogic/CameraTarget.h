#pragma once
// One stop of a camera sequence: what to chase and how long to stay once it is reached.
#include "engine/scene/Transform.h"

namespace game::CameraLogic {

struct CameraTarget {
    static constexpr float MinHoldTime = 1;
    static constexpr float MaxHoldTime = 5;
    engine::scene::Transform* Transform = nullptr; // an argument: the controller keeps a handle to it
    float HoldTime = 1;                            // s
};

} // namespace game::CameraLogic
