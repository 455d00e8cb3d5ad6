#pragma once
// Handle<T>: a reference to a GameObject or a component that can tell when its target is gone.
// Keep handles, never raw pointers, across frames. A handle to a destroyed object reads nullptr,
// IsAlive() is false and it compares equal to nullptr. Two handles are equal when they were made from
// the same object (so a dead handle still equals a copy of itself); they hash the same way.
// A handle must not outlive the World that owns its target.
#include "engine/scene/HandleTable.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <functional>
#include <type_traits>

namespace engine::scene {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Assign(target); }
    Handle(T& target) { Assign(&target); }

    T* Get() const {
        if (!_table)
            return nullptr;
        Object* o = _table->Lookup(_slot, _generation);
        if (!o)
            return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(o);
        else
            return dynamic_cast<T*>(o);
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }

    bool operator==(std::nullptr_t) const { return !IsAlive(); }
    bool operator==(const Handle& o) const {
        return _table == o._table && _slot == o._slot && _generation == o._generation;
    }

    size_t Hash() const {
        return std::hash<const void*>()(_table) ^ (size_t(_slot) * 0x9E3779B97F4A7C15ull) ^
               (size_t(_generation) << 1);
    }

private:
    void Assign(T* target) {
        if (!target)
            return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = target;
        else
            o = dynamic_cast<const Object*>(target);
        if (!o || o->_destroyed || !o->_table)
            return; // a handle made from a destroyed object is simply empty
        _table = o->_table;
        _slot = o->_slot;
        _generation = o->_generation;
    }

    const HandleTable* _table = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

} // namespace engine::scene

template <class T>
struct std::hash<engine::scene::Handle<T>> {
    size_t operator()(const engine::scene::Handle<T>& h) const { return h.Hash(); }
};
