#pragma once
// When it starts, points the virtual camera on its own object at `target` (follow and look-at).
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game::CameraLogic {

class VCamTargetAssigner : public engine::scene::Component {
public:
    engine::scene::Transform* target =
        nullptr; // scene data, built with it and read once in Start; may be missing

    void Start() override;
};

} // namespace game::CameraLogic
