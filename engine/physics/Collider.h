#pragma once
// Base of every collider. A collider is part of the physics world while it is enabled in an active
// hierarchy. Its body is the nearest enabled Rigidbody on its object or an ancestor; without one it is
// static. Solid colliders of a body become that body's shape; a trigger is its own overlap volume that
// follows its body. The object's scale is baked into the shape when the collider enters the world.
#include "engine/core/Math.h"
#include "engine/physics/SweepTarget.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <optional>

class btCollisionShape;
class btCollisionObject;

namespace engine::physics {

class PhysicsWorld;
class Rigidbody;
struct ProxyInfo;

class Collider : public scene::Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    Vec3 Center() const { return _center; } // offset of the shape in the object's local frame
    void SetCenter(const Vec3& center);
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The body this collider moves with, or nullptr for a static collider (also while not in the world).
    Rigidbody* AttachedRigidbody() const { return _body; }
    bool InWorld() const { return _world != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // --- used by the physics world ---
    const SweepTarget* Target() const { return _target.get(); }
    btCollisionShape* Shape() const { return _shape.get(); }
    // World frame of the shape (object pose with the centre applied), as Bullet currently places it.
    void WorldFrame(Vec3& position, Quat& rotation) const;

protected:
    // The shape in the collider's frame (centre already applied by the base), with the object's scale.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) = 0;
    // The exact query geometry in the same frame; empty when Bullet's own queries must answer (meshes).
    virtual std::optional<SweepTarget> CreateTarget(const Vec3& scale) const = 0;
    // Subclasses call this after a shape setting changed: the world rebuilds the collider.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool _isTrigger = false;
    Vec3 _center{0};
    float _friction = 0.6f;
    float _bounciness = 0.0f;

    PhysicsWorld* _world = nullptr; // set while registered
    Rigidbody* _body = nullptr;     // the body it is attached to: unset by the physics world when either goes
    bool _placed = false;
    std::shared_ptr<btCollisionShape> _shape;   // shared by the world's colliders of the same hull
    std::shared_ptr<const SweepTarget> _target; // shared by the world's colliders of the same shape
    std::unique_ptr<btCollisionObject> _object; // own object: static colliders and triggers
    std::unique_ptr<ProxyInfo> _proxy;
    int _childIndex = -1;        // index in the body's compound, -1 when the body uses the shape directly
    uint64_t _listenerStamp = 0; // the world's listener cache this copy is of
    int8_t _listenerBits[2] = {-1, -1}; // of its object and its body's object; -1: not looked up
};

} // namespace engine::physics
