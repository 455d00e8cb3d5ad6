#pragma once
// Base of a scene component type T that is reached without injection (the on-screen joystick):
// Instance(world) returns the cached T while it lives, else searches the world for the first T on an
// active object, caches and returns it; nullptr when there is none (searched again on the next read).
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

#include <cstdint>

namespace game::Utils {

template <class T>
class Singleton : public engine::scene::Component {
public:
    static T* Instance(engine::scene::World& world) {
        // a handle into another (possibly freed) world is never dereferenced
        if (_world == world.Serial())
            if (T* cached = _cached.Get())
                return cached;
        _cached = {};
        _world = 0;
        T* found = world.FindObjectOfType<T>();
        if (found) {
            _cached = engine::scene::Handle<T>(found);
            _world = world.Serial();
        }
        return found;
    }

private:
    static inline engine::scene::Handle<T> _cached;
    static inline uint64_t _world = 0;
};

} // namespace game::Utils
