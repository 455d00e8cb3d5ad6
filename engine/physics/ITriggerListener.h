#pragma once
// Implemented by components that want trigger reports. Found on the trigger pair's collider objects and
// on their bodies' objects; `other` is the other collider of the pair.
#include "engine/physics/ListenerGeneration.h"

namespace engine::physics {

class Collider;

class ITriggerListener {
public:
    ITriggerListener() { BumpListenerGeneration(); }
    ITriggerListener(const ITriggerListener&) { BumpListenerGeneration(); }
    ITriggerListener& operator=(const ITriggerListener&) = default;
    virtual ~ITriggerListener() { BumpListenerGeneration(); }
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
};

} // namespace engine::physics
