#pragma once
// One registration of a scope: what it builds, under which contracts it is found, and how the
// lifecycle calls reach it. Type-erased; Binding<T> fills it in.
#include "engine/di/Lifecycle.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine::di {

class Scope;

enum class Lifetime { Single, Transient, Instance };

struct Registration {
    using Caster = void* (*)(void*); // implementation pointer -> contract pointer

    std::type_index impl = typeid(void);
    std::vector<std::pair<std::type_index, Caster>> contracts;
    Lifetime lifetime = Lifetime::Single;
    bool eager = false;
    bool withInterfaces = false;                         // only these get lifecycle calls
    std::function<std::shared_ptr<void>(Scope&)> create; // owning pointer to the implementation
    void* instance = nullptr;                            // single once built, or the given instance
    bool resolving = false;                              // cycle guard

    IInitializable* (*asInitializable)(void*) = nullptr;
    ITickable* (*asTickable)(void*) = nullptr;
    ILateTickable* (*asLateTickable)(void*) = nullptr;
    IDisposable* (*asDisposable)(void*) = nullptr;

    bool HasLifecycle() const { return asInitializable || asTickable || asLateTickable || asDisposable; }
};

} // namespace engine::di
