#pragma once
// The record handed to collision listeners: everything is seen from the receiving side.
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine::scene {
class GameObject;
class Transform;
} // namespace engine::scene

namespace engine::physics {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0, 1, 0}; // points from the other collider toward this one (the way this side is pushed)
    float separation = 0; // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other collider's body, or nullptr when it is static
    // The other collider's body object when it has a body, else the collider's own object.
    scene::GameObject* gameObject = nullptr;
    scene::Transform* transform = nullptr;
    std::vector<ContactPoint> contacts; // at least one entry
    Vec3 relativeVelocity{0};           // this side's velocity minus the other's, before the step
    Vec3 impulse{0};                    // total impulse the solver applied to this side in the step

    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const { return Tag() == tag; }
};

} // namespace engine::physics
