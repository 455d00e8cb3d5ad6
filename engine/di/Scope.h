#pragma once
// A dependency-injection scope (project -> scene -> bot). Registration kinds (see Binding.h for syntax):
//   single          Bind<T>()                    one instance per scope, built on first request
//   eager           Bind<T>().AsEager()          a single built by Build(), in registration order
//   transient       Bind<T>().AsTransient()      a new instance per request (owned by the scope)
//   given instance  BindInstance(obj)            not created, not owned
//   factory         BindFactory<P, C>(fn)        an IFactory<P, C> made from a function; or bind a class:
//                   Bind<IFactory<P, C>, BotFactory>().WithArgs<...>()
//   with interfaces .WithInterfaces<I...>()      also found as each I; receives lifecycle calls
// Bind<I, Impl>() registers Impl under I only and counts as registered with interfaces.
//
// Lifecycle (registrations with interfaces only, for each of IInitializable / ITickable / ILateTickable /
// IDisposable their type implements): Initialize() builds them and calls Initialize in registration
// order; Tick/LateTick run every frame in registration order, then the child scopes' in creation order
// (the root scope hooks FramePhase::Tick and LateTick); Dispose() disposes the child scopes (newest
// first), then calls Dispose in reverse registration order, then frees what the scope built, newest
// first. A transient with lifecycle gets one instance of its own for these calls.
//
// Resolve<T>() of a type with no registration here or in a parent writes the error line
// "Cannot resolve {type}: no registration in scope {name} or its parents" and throws ResolveError,
// which ends only the container operation that asked (see ResolveError.h). TryResolve<T>() returns
// nullptr instead and writes nothing for a missing registration.
#include "engine/core/FrameLoop.h"
#include "engine/core/Math.h"
#include "engine/di/Binding.h"
#include "engine/di/IFactory.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/Registration.h"
#include "engine/di/ResolveError.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::scene {
class GameObject;
class Transform;
class World;
} // namespace engine::scene

namespace engine::di {

std::string TypeName(const std::type_index& type);

class Scope {
public:
    // A root scope; with a frame loop it ticks itself in FramePhase::Tick / LateTick.
    explicit Scope(std::string name = "Project", FrameLoop* loop = nullptr, scene::World* world = nullptr);
    ~Scope(); // disposes if not yet disposed
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // A child scope, owned by this one; it sees every registration of its parents.
    Scope& CreateChild(std::string name);
    // Disposes the child at once and frees it (after the current tick pass if one is running).
    void DestroyChild(Scope& child);
    Scope* Parent() const { return _parent; }
    const std::string& Name() const { return _name; }

    // --- registrations ---
    template <class TContract, class TImpl = TContract>
    Binding<TImpl> Bind() {
        static_assert(std::is_base_of_v<TContract, TImpl>, "Bind<I, Impl>: Impl must implement I");
        Registration reg;
        reg.impl = typeid(TImpl);
        reg.contracts.emplace_back(typeid(TContract), &detail::CastTo<TImpl, TContract>);
        reg.withInterfaces = !std::is_same_v<TContract, TImpl>;
        if constexpr (std::is_default_constructible_v<TImpl> && !std::is_abstract_v<TImpl>)
            reg.create = [](Resolver&) -> std::shared_ptr<void> { return std::make_shared<TImpl>(); };
        SetLifecycle<TImpl>(reg);
        return Binding<TImpl>(*this, Add(std::move(reg)));
    }
    template <class T>
    Binding<T> BindInstance(T& instance) {
        Registration reg;
        reg.impl = typeid(T);
        reg.contracts.emplace_back(typeid(T), &detail::CastTo<T, T>);
        reg.lifetime = Lifetime::Instance;
        reg.instance = static_cast<void*>(&instance);
        SetLifecycle<T>(reg);
        return Binding<T>(*this, Add(std::move(reg)));
    }
    // A factory from a function; the function runs with this scope as its resolver. A ResolveError
    // inside it is caught: Create then returns nullptr.
    template <class TProduct, class TContext>
    void BindFactory(std::function<TProduct*(Resolver&, const TContext&)> make) {
        auto factory = std::make_shared<FunctionFactory<TProduct, TContext>>(
            [this, make = std::move(make)](const TContext& context) -> TProduct* {
                try {
                    return make(*this, context);
                } catch (const ResolveError&) {
                    return nullptr; // already logged
                }
            });
        Registration reg;
        reg.impl = typeid(FunctionFactory<TProduct, TContext>);
        using Contract = IFactory<TProduct, TContext>;
        reg.contracts.emplace_back(typeid(Contract),
                                   &detail::CastTo<FunctionFactory<TProduct, TContext>, Contract>);
        reg.lifetime = Lifetime::Instance;
        reg.instance = factory.get();
        _owned.push_back(factory);
        Add(std::move(reg));
    }

    // --- resolution ---
    template <class T>
    T& Resolve() {
        return *static_cast<T*>(ResolveRaw(typeid(T)));
    }
    template <class T>
    T* TryResolve() {
        if (!CanResolve(typeid(T)))
            return nullptr;
        try {
            return static_cast<T*>(ResolveRaw(typeid(T)));
        } catch (const ResolveError&) {
            return nullptr;
        }
    }
    // Every registration of I: this scope's first, then the parents', each in registration order.
    // One that fails to build is left out (and logged).
    template <class I>
    std::vector<I*> ResolveAll() {
        std::vector<I*> out;
        for (void* p : ResolveAllRaw(typeid(I)))
            out.push_back(static_cast<I*>(p));
        return out;
    }
    bool CanResolve(const std::type_index& type) const;
    template <class T>
    bool CanResolve() const {
        return CanResolve(typeid(T));
    }

    // --- scope life ---
    void Build();      // eager singles, in registration order
    void Initialize(); // Build() if needed, then the Initialize calls
    void Tick();
    void LateTick();
    void Dispose();
    bool IsBuilt() const { return _built; }
    bool IsDisposed() const { return _disposed; }

    // --- scene objects ---
    scene::World* GetWorld() const { return _world; }
    void SetWorld(scene::World* world) { _world = world; }
    // Calls Inject on every IInjectable component of the hierarchy, inactive objects included, depth
    // first, parent before children.
    void InjectGameObject(scene::GameObject& root);
    // Builds the template, injects it, then lets its Awake/OnEnable run. nullptr for an unknown
    // template or without a world.
    scene::GameObject* Instantiate(const std::string& templateName, const Vec3& position,
                                   const Quat& rotation, scene::Transform* parent = nullptr);
    scene::GameObject* Instantiate(const std::string& templateName, scene::Transform* parent = nullptr);

private:
    template <class T>
    friend class Binding;

    Scope(std::string name, Scope& parent);

    template <class T>
    static void SetLifecycle(Registration& reg) {
        if constexpr (std::is_base_of_v<IInitializable, T>)
            reg.asInitializable = &detail::LifecycleOf<T, IInitializable>;
        if constexpr (std::is_base_of_v<ITickable, T>)
            reg.asTickable = &detail::LifecycleOf<T, ITickable>;
        if constexpr (std::is_base_of_v<ILateTickable, T>)
            reg.asLateTickable = &detail::LifecycleOf<T, ILateTickable>;
        if constexpr (std::is_base_of_v<IDisposable, T>)
            reg.asDisposable = &detail::LifecycleOf<T, IDisposable>;
    }

    size_t Add(Registration reg);
    void* ResolveRaw(const std::type_index& type);
    std::vector<void*> ResolveAllRaw(const std::type_index& type);
    const Registration* FindOwn(const std::type_index& type, Registration::Caster* caster) const;
    void* Produce(Registration& reg); // the implementation pointer
    void FreeDeadChildren();
    bool Ticking() const; // this scope or a parent is inside a tick pass
    void FreeOwned();

    std::string _name;
    Scope* _parent = nullptr; // a parent destroys its children first
    // engine systems, made before and destroyed after every scope
    FrameLoop* _loop = nullptr;
    scene::World* _world = nullptr;
    std::vector<FrameHook> _hooks;

    std::vector<Registration> _registrations;
    std::vector<std::shared_ptr<void>> _owned; // creation order, freed newest first

    // lifecycle interfaces in registration order; a given instance listed here must outlive the scope
    std::vector<IInitializable*> _initializables;
    std::vector<ITickable*> _tickables;
    std::vector<ILateTickable*> _lateTickables;
    std::vector<IDisposable*> _disposables;

    std::vector<std::unique_ptr<Scope>> _children;
    int _tickDepth = 0;
    bool _built = false;
    bool _initialized = false;
    bool _disposed = false;
};

template <class TImpl>
Registration& Binding<TImpl>::Reg() {
    return _scope->_registrations[_index];
}

namespace detail {
template <class T>
T& ArgOf<T>::Get(Resolver& r) {
    if constexpr (std::is_same_v<T, Scope>)
        return r; // WithArgs<Scope>: the scope that builds the object (factories make child scopes)
    else
        return r.Resolve<T>();
}
template <class I>
std::vector<I*> ArgOf<All<I>>::Get(Resolver& r) {
    return r.ResolveAll<I>();
}
template <class T>
T* ArgOf<Optional<T>>::Get(Resolver& r) {
    return r.TryResolve<T>();
}
} // namespace detail

} // namespace engine::di
