/*
 * Carries a collider's settings and enabled state into the physics world. Enabling registers it;
 * trigger and centre changes go through ShapeChanged, which has the world take the collider out
 * and queue it for rebuilding, while friction and bounciness are written straight to the live
 * Bullet object. Registration hinges on _world, which the world sets when it adds the collider and
 * clears when it removes it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ProxyInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine::physics {

Collider::Collider() = default;
Collider::~Collider() {
    if (_world)
        _world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    PhysicsWorld* world = GetWorld().Systems().Get<PhysicsWorld>();
    if (!world) {
        log::Warning("Collider on {0}: this scene has no physics world", GetGameObject().Name());
        return;
    }
    world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world)
        _world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (_world)
        _world->ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger)
        return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    _friction = std::max(friction, 0.0f);
    // A Bullet body holds one material, taken from its first solid collider, so a later solid only
    // stores its value.
    if (_object)
        _object->setFriction(_friction);
    else if (_body && _body->Body() && !_body->SolidColliders().empty() && _body->SolidColliders()[0] == this)
        _body->Body()->setFriction(_friction);
}

void Collider::SetBounciness(float bounciness) {
    _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    if (_object)
        _object->setRestitution(_bounciness);
    else if (_body && _body->Body() && !_body->SolidColliders().empty() && _body->SolidColliders()[0] == this)
        _body->Body()->setRestitution(_bounciness);
}

void Collider::WorldFrame(Vec3& position, Quat& rotation) const {
    if (_placed && _object) {
        const btTransform& t = _object->getWorldTransform();
        position = FromBt(t.getOrigin());
        rotation = FromBt(t.getRotation());
        return;
    }
    // The body's frame sits at its centre of mass; a compound child adds its own offset, while
    // index -1 means the shape coincides with the body frame.
    if (_placed && _body && _body->Body()) {
        btTransform t = _body->Body()->getWorldTransform();
        if (_childIndex >= 0 && _body->_compound)
            t = t * _body->_compound->getChildTransform(_childIndex);
        position = FromBt(t.getOrigin());
        rotation = FromBt(t.getRotation());
        return;
    }
    // Not placed, or its body awaits a rebuild: work from the scene transform.
    const scene::Transform& tr = GetTransform();
    position = tr.TransformPoint(_center);
    rotation = tr.Rotation();
}

} // namespace engine::physics
