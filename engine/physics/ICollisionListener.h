#pragma once
// Implemented by components that want collision reports (pairs with at least one dynamic body).
#include "engine/physics/Collision.h"

namespace engine::physics {

class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
};

} // namespace engine::physics
