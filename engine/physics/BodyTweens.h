#pragma once
// Tweens of a rigid body's position, height and rotation that move it through the physics world: each
// tween step hands the new value to MovePosition / MoveRotation, so a kinematic body reaches it at the
// next fixed step and carries what stands on it (a dynamic body is placed there directly). The tween
// reads its start from the body's simulated pose and dies with the body.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::tween {
class TweenManager;
}

namespace engine::physics {

class Rigidbody;

class BodyTweens {
public:
    static tween::Tween DoMove(tween::TweenManager& tweens, Rigidbody& body, const Vec3& end, float duration);
    // Height only: x and z follow whatever else moves the body.
    static tween::Tween DoMoveY(tween::TweenManager& tweens, Rigidbody& body, float endY, float duration);
    // Toward Euler angles (degrees), each angle the short way round from the start.
    static tween::Tween DoRotate(tween::TweenManager& tweens, Rigidbody& body, const Vec3& eulerEnd,
                                 float duration);
};

} // namespace engine::physics
