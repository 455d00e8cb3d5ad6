/*
 * Builds, hands out, ticks and tears down objects for a tree of scopes. A resolve climbs from the
 * asking scope through its parents to the first scope with a matching registration, and Produce
 * builds the object there and keeps it in that scope's _owned. Initialize fills the interface
 * lists that Tick, LateTick and Dispose walk. Disposal and freeing are separate steps: while a
 * tick pass runs in a scope or above it, ended scopes and their objects stay in memory until the
 * outermost pass sweeps them.
 */
#include "engine/di/Scope.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cxxabi.h>
#include <exception>

namespace engine::di {

std::string TypeName(const std::type_index& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc, so its buffer needs free; a failed call gives null,
    // which free accepts.
    std::free(demangled);
    return name;
}

namespace {
// Runs one lifecycle call; a throw ends only that call.
template <class F>
void Guard(const char* what, const std::string& scope, F&& f) {
    // ResolveError must be caught before std::exception, its base, or the same failure would be
    // logged twice.
    try {
        f();
    } catch (const ResolveError&) {
        // the resolve already wrote its line
    } catch (const std::exception& e) {
        log::Error("{0} in scope {1} threw: {2}", what, scope, e.what());
    } catch (...) {
        log::Error("{0} in scope {1} threw", what, scope);
    }
}
} // namespace

Scope::Scope(std::string name, FrameLoop* loop, scene::World* world)
    : _name(std::move(name)), _loop(loop), _world(world) {
    // Only a root scope has a loop. Children are ticked by their parent, so a hook of their own
    // would tick them twice a frame.
    if (_loop) {
        _hooks.push_back(_loop->Add(
            FramePhase::Tick, [this] { Tick(); }, FrameOrder::Default, "scope tick"));
        _hooks.push_back(_loop->Add(
            FramePhase::LateTick, [this] { LateTick(); }, FrameOrder::Default, "scope late tick"));
    }
}

// The world pointer is copied here, so a later SetWorld on the parent does not reach children that
// already exist.
Scope::Scope(std::string name, Scope& parent)
    : _name(std::move(name)), _parent(&parent), _world(parent._world) {}

// If the scope was disposed inside a tick pass, Dispose returns at once here and the two lines
// after it free what was left. Children go first because their objects may refer to objects of
// this scope.
Scope::~Scope() {
    Dispose();
    _children.clear();
    FreeOwned();
}

Scope& Scope::CreateChild(std::string name) {
    // The child constructor is private, so make_unique cannot call it. The returned reference
    // stays valid when _children grows, since only the pointers move.
    _children.push_back(std::unique_ptr<Scope>(new Scope(std::move(name), *this)));
    return *_children.back();
}

void Scope::DestroyChild(Scope& child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == &child; });
    if (it == _children.end()) {
        log::Error("Scope {0} is not a child of scope {1}", child._name, _name);
        return;
    }
    child.Dispose();
    // Erasing during a pass could destroy a scope whose Tick is still on the stack, and would
    // shift the indices the pass is using.
    if (!Ticking())
        _children.erase(it); // else freed once the running tick pass is over
}

bool Scope::Ticking() const {
    // A parent's pass calls into its children, so a scope whose own depth is 0 still counts as
    // ticking while an ancestor's depth is above 0.
    for (const Scope* s = this; s; s = s->_parent)
        if (s->_tickDepth > 0)
            return true;
    return false;
}

void Scope::FreeOwned() {
    // If A needs B, B enters _owned while A is being created, so popping from the back releases A
    // before the B it refers to.
    while (!_owned.empty())
        _owned.pop_back(); // newest first
}

void Scope::FreeDeadChildren() {
    if (_disposed)
        FreeOwned(); // disposed from inside its own tick pass

    _children.erase(std::remove_if(_children.begin(), _children.end(), [](auto& c) { return c->_disposed; }),
                    _children.end());
    // Only the outermost scope of a pass frees: a scope ended deeper down (a bot's scope ended from a
    // scene's tick while the project ticks) waits for it, so the walk goes all the way down.
    for (auto& child : _children)
        child->FreeDeadChildren();
}

// --- registrations ---

size_t Scope::Add(Registration reg) {
    // The record is stored even after the error line, so the index handed to Binding stays valid.
    if (_disposed)
        log::Error("Registration of {0} in disposed scope {1}", TypeName(reg.impl), _name);
    // Bindings keep an index, not a pointer, because the vector may move its records as it grows.
    size_t index = _registrations.size();
    _registrations.push_back(std::move(reg));
    return index;
}

// The first match wins: with two registrations of one contract, Resolve finds the earlier and only
// ResolveAll reaches both.
const Registration* Scope::FindOwn(const std::type_index& type, Registration::Caster* caster) const {
    // contracts may be added after Bind() returns (WithInterfaces), so search the records themselves
    for (const Registration& reg : _registrations)
        for (auto& [contract, cast] : reg.contracts)
            if (contract == type) {
                if (caster)
                    *caster = cast;
                return &reg;
            }
    return nullptr;
}

// Looks for a record without building anything, so a true result does not promise that
// construction will succeed.
bool Scope::CanResolve(const std::type_index& type) const {
    for (const Scope* s = this; s; s = s->_parent)
        if (s->FindOwn(type, nullptr))
            return true;
    return false;
}

// --- resolution ---

void* Scope::Produce(Registration& reg) {
    // This comes before the disposed check, so a given instance can still be resolved after
    // Dispose, which leaves its pointer in place.
    if (reg.lifetime != Lifetime::Transient && reg.instance)
        return reg.instance;
    if (_disposed) {
        log::Error("Cannot build {0}: scope {1} is disposed", TypeName(reg.impl), _name);
        throw ResolveError("disposed scope " + _name);
    }
    if (!reg.create) {
        log::Error("Cannot build {0} in scope {1}: no constructor arguments or factory given",
                   TypeName(reg.impl), _name);
        throw ResolveError("no way to build " + TypeName(reg.impl));
    }
    // If A needs B and B needs A, the second request for A arrives with the flag still set and
    // ends here instead of recursing without end.
    if (reg.resolving) {
        log::Error("Circular dependency while building {0} in scope {1}", TypeName(reg.impl), _name);
        throw ResolveError("circular dependency on " + TypeName(reg.impl));
    }
    reg.resolving = true;
    std::shared_ptr<void> made;
    try {
        made = reg.create(*this);
    } catch (...) {
        // Without this reset, the next request would be reported as a cycle instead of trying the
        // build again.
        reg.resolving = false;
        throw;
    }
    reg.resolving = false;
    if (!made) {
        log::Error("Factory of {0} in scope {1} returned nothing", TypeName(reg.impl), _name);
        throw ResolveError("null from factory of " + TypeName(reg.impl));
    }
    // Transients are kept too, so each request adds an object that lives until the scope is freed.
    _owned.push_back(made);
    if (reg.lifetime == Lifetime::Single)
        reg.instance = made.get();
    return made.get();
}

void* Scope::ResolveRaw(const std::type_index& type) {
    for (Scope* s = this; s; s = s->_parent) {
        Registration::Caster cast = nullptr;
        // Produce runs on the scope holding the record, so a parent's single gets its dependencies
        // from the parent and never from the asking child. The cast is needed because a contract
        // pointer may differ from the implementation pointer.
        if (auto* reg = s->FindOwn(type, &cast))
            return cast(s->Produce(const_cast<Registration&>(*reg)));
    }
    log::Error("Cannot resolve {0}: no registration in scope {1} or its parents", TypeName(type), _name);
    throw ResolveError("unregistered " + TypeName(type));
}

std::vector<void*> Scope::ResolveAllRaw(const std::type_index& type) {
    std::vector<void*> out;
    for (Scope* s = this; s; s = s->_parent)
        for (size_t i = 0; i < s->_registrations.size(); ++i)
            for (auto& [contract, cast] : s->_registrations[i].contracts)
                if (contract == type) {
                    try {
                        out.push_back(cast(s->Produce(s->_registrations[i])));
                    } catch (const ResolveError&) {
                        // logged; the array goes on without it
                    }
                    // One record adds at most one entry, even if it lists the contract twice.
                    break;
                }
    return out;
}

// --- scope life ---

void Scope::Build() {
    if (_built || _disposed)
        return;
    // Set before the loop, so a constructor that calls Build again does not start a second round.
    _built = true;
    for (size_t i = 0; i < _registrations.size(); ++i)
        if (_registrations[i].eager)
            Guard("Building eager objects", _name, [&] { Produce(_registrations[i]); });
}

void Scope::Initialize() {
    if (_parent && !_parent->_initialized)
        _parent->Initialize(); // the parent's Initialize calls always come first
    Build();
    if (_initialized || _disposed)
        return;
    _initialized = true;
    for (size_t i = 0; i < _registrations.size(); ++i) {
        Registration& reg = _registrations[i];
        if (!reg.withInterfaces || !reg.HasLifecycle())
            continue;
        void* p = nullptr;
        // A failed build leaves p null, and the object then joins none of the lists.
        Guard("Building lifecycle objects", _name, [&] { p = Produce(reg); });
        if (!p)
            continue;
        if (reg.asInitializable)
            _initializables.push_back(reg.asInitializable(p));
        if (reg.asTickable)
            _tickables.push_back(reg.asTickable(p));
        if (reg.asLateTickable)
            _lateTickables.push_back(reg.asLateTickable(p));
        if (reg.asDisposable)
            _disposables.push_back(reg.asDisposable(p));
    }
    // The lists are complete before the first call, so an Initialize can rely on the scope's other
    // lifecycle objects having been constructed.
    for (IInitializable* i : std::vector<IInitializable*>(_initializables))
        Guard("Initialize", _name, [&] { i->Initialize(); });
}

void Scope::Tick() {
    if (_disposed)
        return;
    ++_tickDepth;
    // The size and _disposed are read again at each step because a Tick may dispose this scope,
    // which empties the list.
    for (size_t i = 0; i < _tickables.size() && !_disposed; ++i)
        Guard("Tick", _name, [&] { _tickables[i]->Tick(); });
    for (size_t i = 0; i < _children.size() && !_disposed; ++i)
        _children[i]->Tick();
    // When a project scope ticks a scene scope, the scene's depth returns to 0 while the project's
    // is still 1, so only the project sweeps.
    if (--_tickDepth == 0 && !Ticking())
        FreeDeadChildren();
}

void Scope::LateTick() {
    if (_disposed)
        return;
    // Children destroyed during the Tick pass were swept when it ended; those destroyed from here
    // on wait for the end of this one.
    ++_tickDepth;
    for (size_t i = 0; i < _lateTickables.size() && !_disposed; ++i)
        Guard("LateTick", _name, [&] { _lateTickables[i]->LateTick(); });
    for (size_t i = 0; i < _children.size() && !_disposed; ++i)
        _children[i]->LateTick();
    if (--_tickDepth == 0 && !Ticking())
        FreeDeadChildren();
}

void Scope::Dispose() {
    if (_disposed)
        return;
    // Set first, so a nested Dispose returns at once and no new single is built during teardown.
    // Singles already built can still be resolved by the Dispose calls, because their pointers are
    // cleared only afterwards.
    _disposed = true;
    _hooks.clear();
    for (auto it = _children.rbegin(); it != _children.rend(); ++it)
        (*it)->Dispose();
    for (auto it = _disposables.rbegin(); it != _disposables.rend(); ++it)
        Guard("Dispose", _name, [&] { (*it)->Dispose(); });
    _initializables.clear();
    _tickables.clear();
    _lateTickables.clear();
    _disposables.clear();
    for (auto& reg : _registrations)
        if (reg.lifetime != Lifetime::Instance)
            reg.instance = nullptr;
    // an object whose Tick disposed this scope is still running: free after the pass
    if (!Ticking()) {
        _children.clear();
        FreeOwned();
    }
}

// --- scene objects ---

void Scope::InjectGameObject(scene::GameObject& root) {
    for (IInjectable* target : root.GetComponentsInChildren<IInjectable>(true))
        Guard("Inject", _name, [&] { target->Inject(*this); });
}

scene::GameObject* Scope::Instantiate(const std::string& templateName, const Vec3& position,
                                      const Quat& rotation, scene::Transform* parent) {
    if (!_world) {
        log::Error("Scope {0} has no world to instantiate {1} in", _name, templateName);
        return nullptr;
    }
    // The hold lasts until the function returns, so Awake waits for injection; without it,
    // components could wake before they have their services.
    auto hold = _world->HoldActivation();
    scene::GameObject* go = _world->Instantiate(templateName, position, rotation, parent);
    if (go)
        InjectGameObject(*go);
    return go;
}

scene::GameObject* Scope::Instantiate(const std::string& templateName, scene::Transform* parent) {
    if (!_world) {
        log::Error("Scope {0} has no world to instantiate {1} in", _name, templateName);
        return nullptr;
    }
    // As in the other overload, the hold must be taken before the world builds the object.
    auto hold = _world->HoldActivation();
    scene::GameObject* go = _world->Instantiate(templateName, parent);
    if (go)
        InjectGameObject(*go);
    return go;
}

} // namespace engine::di
