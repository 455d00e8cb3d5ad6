#pragma once
// Implemented by components that want collision reports (pairs with at least one dynamic body).
#include "engine/physics/Collision.h"
#include "engine/physics/ListenerGeneration.h"

namespace engine::physics {

class ICollisionListener {
public:
    ICollisionListener() { BumpListenerGeneration(); }
    ICollisionListener(const ICollisionListener&) { BumpListenerGeneration(); }
    ICollisionListener& operator=(const ICollisionListener&) = default;
    virtual ~ICollisionListener() { BumpListenerGeneration(); }
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
};

} // namespace engine::physics
