#pragma once
// Relays the collisions that begin on this object (its colliders, or its body's) as a stream.
#include "engine/physics/ICollisionListener.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"

namespace game::Utils {

class CollisionCollider : public engine::scene::Component, public engine::physics::ICollisionListener {
public:
    engine::rx::Subject<engine::physics::Collision> Collided;

    void OnCollisionEnter(const engine::physics::Collision& collision) override;
};

} // namespace game::Utils
