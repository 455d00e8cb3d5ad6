#pragma once
// Engine systems above the scene (physics world, renderer, input, audio, tween manager, frame
// scheduler, routine scheduler) registered by whoever owns them, so components reach them through
// their World without global pointers. Not owning; Get returns nullptr for a system never set.
#include <typeindex>
#include <unordered_map>

namespace engine::scene {

class SystemRegistry {
public:
    template <class T>
    void Set(T* system) {
        if (system)
            _systems[std::type_index(typeid(T))] = static_cast<void*>(system);
        else
            _systems.erase(std::type_index(typeid(T)));
    }
    template <class T>
    T* Get() const {
        auto it = _systems.find(std::type_index(typeid(T)));
        return it == _systems.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> _systems;
};

} // namespace engine::scene
