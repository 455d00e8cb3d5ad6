#pragma once
// The fluent side of a registration:
//   scope.Bind<LevelsController>().AsEager().WithArgs<GameSettings, All<ILevelStartListener>>()
//        .WithInterfaces<IInitializable, IPlayerDataInitializeListener>();
//   scope.Bind<IBotMovementState, BotStartMovementState>().AsTransient();
//   scope.BindInstance(settings);                                 // given instance, not owned
//   scope.Bind<StateMachine>().FromFactory([](Resolver& r) { return std::make_unique<StateMachine>(...); });
// Constructor arguments: WithArgs<A, B> passes r.Resolve<A>() (an A&) and r.Resolve<B>(); All<I> passes
// r.ResolveAll<I>() (std::vector<I*>); Optional<A> passes r.TryResolve<A>() (an A*); Scope passes the
// registering scope itself. Without WithArgs or FromFactory the default constructor is used.
#include "engine/di/Registration.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace engine::di {

class Scope;
using Resolver = Scope;

template <class I>
struct All {}; // WithArgs marker: every registration of I, own scope first, then the parents
template <class T>
struct Optional {}; // WithArgs marker: T* or nullptr, no error when missing

namespace detail {
template <class T>
struct ArgOf {
    static T& Get(Resolver& r);
};
template <class I>
struct ArgOf<All<I>> {
    static std::vector<I*> Get(Resolver& r);
};
template <class T>
struct ArgOf<Optional<T>> {
    static T* Get(Resolver& r);
};
template <class Impl, class Contract>
void* CastTo(void* p) {
    return static_cast<Contract*>(static_cast<Impl*>(p));
}
template <class Impl, class I>
I* LifecycleOf(void* p) {
    return static_cast<I*>(static_cast<Impl*>(p));
}
} // namespace detail

template <class TImpl>
class Binding {
public:
    Binding(Scope& scope, size_t index) : _scope(&scope), _index(index) {}

    Binding& AsSingle() {
        if (Reg().lifetime != Lifetime::Instance)
            Reg().lifetime = Lifetime::Single;
        return *this;
    }
    Binding& AsTransient() {
        if (Reg().lifetime != Lifetime::Instance)
            Reg().lifetime = Lifetime::Transient;
        Reg().eager = false;
        return *this;
    }
    // A single built when the scope is built, whether or not anything asks for it.
    Binding& AsEager() {
        AsSingle();
        Reg().eager = Reg().lifetime == Lifetime::Single;
        return *this;
    }

    template <class... A>
    Binding& WithArgs() {
        Reg().create = [](Resolver& r) -> std::shared_ptr<void> {
            // braces: arguments resolve left to right
            return std::shared_ptr<TImpl>(new TImpl{detail::ArgOf<A>::Get(r)...});
        };
        return *this;
    }
    Binding& FromFactory(std::function<std::unique_ptr<TImpl>(Resolver&)> factory) {
        Reg().create = [factory = std::move(factory)](Resolver& r) -> std::shared_ptr<void> {
            return std::shared_ptr<TImpl>(factory(r));
        };
        return *this;
    }

    // Registers under these interfaces too and turns on the lifecycle calls that TImpl implements.
    template <class... I>
    Binding& WithInterfaces() {
        static_assert((std::is_base_of_v<I, TImpl> && ...), "WithInterfaces lists interfaces of the type");
        (Reg().contracts.emplace_back(typeid(I), &detail::CastTo<TImpl, I>), ...);
        Reg().withInterfaces = true;
        return *this;
    }

private:
    Registration& Reg();
    Scope* _scope; // a binding is written while its scope is being installed
    size_t _index;
};

} // namespace engine::di
