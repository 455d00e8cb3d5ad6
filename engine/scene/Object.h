#pragma once
// Common base of GameObject and Component: the run-wide instance id, the destroyed flag and the slot in
// the world's handle table that lets Handle<T> tell a live object from a destroyed one.
#include <cstdint>

namespace engine::scene {

class HandleTable;

class Object {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run, never reused, never 1 (the game's score record uses 1).
    int InstanceId() const { return _instanceId; }
    bool IsDestroyed() const { return _destroyed; }

protected:
    Object();

private:
    friend class World;
    friend class HandleTable;
    template <class T>
    friend class Handle;

    int _instanceId;
    bool _destroyed = false;
    HandleTable* _table = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// Next id of the shared object/component counter (starts at 2).
int NextInstanceId();

} // namespace engine::scene
