#pragma once
// A scene component that receives its collaborators from the container: Inject runs before its Awake
// when the component is part of a scene load or a Scope::Instantiate. Implementations usually call an
// Init(...) method with resolved services: `Init(resolver.Resolve<GridTriggerComposer>())`.
namespace engine::di {

class Scope;
using Resolver = Scope;

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(Resolver& resolver) = 0;
};

} // namespace engine::di
