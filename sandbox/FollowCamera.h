#pragma once
// Keeps the camera behind and above a target, easing toward it, looking at it.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace sandbox {

class FollowCamera : public engine::scene::Component {
public:
    engine::Vec3 offset{0, 7.5f, -12.5f};
    float lookAhead = 4.0f; // the camera looks this far past the target, showing more of the arena
    float sharpness = 4.0f; // how fast it catches up, 1/s

    void SetTarget(engine::scene::GameObject& target) { _target = target; }
    void SnapToTarget();
    void LateUpdate() override;

private:
    engine::Vec3 Ahead() const;
    engine::scene::Handle<engine::scene::GameObject> _target;
};

} // namespace sandbox
