#pragma once
// Tweens of a transform through the world's TweenManager (World::Systems()). Each tween targets the
// object's handle, so it is killed without completion once the object is destroyed. Without a
// TweenManager in the world's systems they log an error and return an empty Tween.
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::scene {

tween::Tween Move(Transform& transform, const Vec3& end, float duration);      // world position
tween::Tween LocalMove(Transform& transform, const Vec3& end, float duration); // local position
tween::Tween Scale(Transform& transform, const Vec3& end, float duration);     // local scale
// World rotation toward Euler angles (degrees), each the short way round from its start angle.
tween::Tween Rotate(Transform& transform, const Vec3& eulerTarget, float duration);
tween::Tween LocalRotate(Transform& transform, const Vec3& eulerTarget, float duration);

} // namespace engine::scene
