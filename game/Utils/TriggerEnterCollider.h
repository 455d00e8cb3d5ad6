#pragma once
// Relays every collider that enters this object's trigger volume as a stream.
#include "engine/physics/ITriggerListener.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"

namespace game::Utils {

class TriggerEnterCollider : public engine::scene::Component, public engine::physics::ITriggerListener {
public:
    engine::rx::Subject<engine::physics::Collider*> Triggered;

    void OnTriggerEnter(engine::physics::Collider& other) override;
};

} // namespace game::Utils
