/*
 * Owns the objects and drives component hooks through the frame. New objects and components enter
 * the lists at once; SyncComponent compares a component's wanted state with the hooks it has had
 * and runs Awake, OnEnable or OnDisable to match, while Start waits in a queue that is emptied
 * before the fixed and normal updates. An activation hold postpones Awake and OnEnable so that a
 * template can be built and placed first. Destroying runs the closing hooks and marks things at
 * once, but memory stays until FreeDestroyed, so raw pointers in the lists remain readable in
 * between.
 */
#include "engine/scene/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace engine::scene {

namespace {
// Counting starts at 1, so no world is given serial 0.
uint64_t NextWorldSerial() {
    static uint64_t next = 1;
    return next++;
}
} // namespace

World::World(FrameLoop& loop, Time& time, Random& random)
    : _serial(NextWorldSerial()), _loop(loop), _time(time), _random(random), _scenes(*this) {
    _hooks.push_back(_loop.Add(
        FramePhase::FixedUpdate, [this] { RunFixedUpdate(); }, FrameOrder::Default, "world fixed update"));
    _hooks.push_back(_loop.Add(
        FramePhase::Update,
        [this] {
            // Comes before the update pass, so components it adds and enables on active objects
            // get Start and Update in this same frame.
            _scenes.ProcessPending();
            RunUpdate();
        },
        FrameOrder::WorldUpdate, "world update"));
    _hooks.push_back(_loop.Add(
        FramePhase::LateUpdate, [this] { RunLateUpdate(); }, FrameOrder::WorldLateUpdate,
        "world late update"));
    _hooks.push_back(_loop.Add(
        FramePhase::EndOfFrame, [this] { FreeDestroyed(); }, FrameOrder::FreeDestroyed,
        "world free destroyed"));
}

World::~World() {
    // The callbacks capture this and walk the lists emptied below, so they go first.
    _hooks.clear();
    // children before parents does not matter here: no hooks run, memory only
    _roots.clear();
    _components.clear();
    _fixedUpdaters.clear();
    _updaters.clear();
    _lateUpdaters.clear();
    _objects.clear();
}

// Keeps one throwing hook from cutting short the walk over the other components. Callers set their
// state flags before the call, so a hook that threw counts as run: a failed Awake is not tried
// again.
template <class F>
void World::Guard(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log::Error("{0} on {1} threw: {2}", hook, c.GetGameObject().Name(), e.what());
    } catch (...) {
        log::Error("{0} on {1} threw", hook, c.GetGameObject().Name());
    }
}

// --- creation ---

GameObject& World::CreateObject(std::string name, Transform* parent) {
    if (parent && (&parent->GetGameObject().GetWorld() != this || parent->GetGameObject().IsDestroyed())) {
        log::Error("CreateObject {0}: parent is destroyed or in another world; created at the root", name);
        parent = nullptr;
    }
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& go = *owned;
    // Remembers the object's slot in _objects, which lets FreeDestroyed remove it without a
    // search.
    go._worldIndex = _objects.size();
    _objects.push_back(std::move(owned));
    _handles.Add(go);
    Transform& t = go._transform;
    if (parent) {
        t._parent = parent;
        parent->_children.push_back(&t);
        t.NoteTreeChanged();
        // Copies the parent's state directly, so a child created under an inactive parent starts
        // inactive without a RefreshActivation walk.
        go._activeInHierarchy = parent->GetGameObject().ActiveInHierarchy();
    } else {
        _roots.push_back(&go);
    }
    if (_holdDepth > 0)
        _held.emplace_back(go);
    return go;
}

void World::OnAttached(Component& c) {
    _handles.Add(c);
    _components.push_back(&c);
    _fixedUpdaters.push_back(&c);
    _updaters.push_back(&c);
    _lateUpdaters.push_back(&c);
    GameObject& go = c.GetGameObject();
    // The component has joined the lists above all the same, so the raised count makes the next
    // FreeDestroyed sweep it out of them. It is released together with its object.
    if (go.IsDestroyed()) {
        log::Warning("Component added to destroyed object {0} is discarded", go.Name());
        c._destroyed = true;
        _handles.Remove(c);
        ++_destroyedComponentCount;
        return;
    }
    SyncComponent(c);
}

// --- activation ---

void World::SyncComponent(Component& c) {
    if (c.IsDestroyed())
        return;
    GameObject& go = c.GetGameObject();
    // Awake depends on the object alone: a disabled component on an active object still gets it.
    if (go.ActiveInHierarchy() && !c._awoken) {
        if (_holdDepth > 0) {
            // Skips only repeats in a row, as when one object has several components waiting;
            // ReleaseHold sorts out the other duplicates.
            if (_held.empty() || _held.back().Get() != &go)
                _held.emplace_back(go);
            return;
        }
        c._awoken = true;
        Guard(c, "Awake", [&] { c.Awake(); });
        if (c.IsDestroyed())
            return;
    }
    // Worked out after Awake, which may have disabled the component or deactivated its object.
    bool want = c._enabled && go.ActiveInHierarchy();
    if (want && !c._enabledHookState) {
        if (_holdDepth > 0) {
            if (_held.empty() || _held.back().Get() != &go)
                _held.emplace_back(go);
            return;
        }
        // Set before the hook runs, so a nested sync from inside OnEnable sees the new state and
        // does not call it again.
        c._enabledHookState = true;
        // The queue flag keeps a component that is switched off and on before its Start from being
        // queued twice.
        if (!c._started && !c._inStartQueue) {
            c._inStartQueue = true;
            _startQueue.push_back(&c);
        }
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!want && c._enabledHookState) {
        c._enabledHookState = false;
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::ApplyHooks(GameObject& object) {
    // Goes by index because a hook may add components and make the vector reallocate.
    for (size_t i = 0; i < object._components.size(); ++i)
        SyncComponent(*object._components[i]);
    // a hook may re-parent or destroy children: walk a copy
    std::vector<Transform*> children = object._transform._children;
    for (Transform* child : children)
        if (!child->GetGameObject().IsDestroyed() && child->Parent() == &object._transform)
            ApplyHooks(child->GetGameObject());
}

void World::RefreshActivation(GameObject& object) {
    struct Walk {
        static void Set(GameObject& o) {
            Transform* p = o._transform._parent;
            o._activeInHierarchy = o._activeSelf && (!p || p->GetGameObject()._activeInHierarchy);
            for (Transform* child : o._transform._children)
                Set(child->GetGameObject());
        }
    };
    // Settles the flags of the whole subtree before any hook runs, so a hook reads final values
    // everywhere below this object. An object that is itself active under an inactive parent gets
    // false.
    Walk::Set(object);
    ApplyHooks(object);
}

World::ActivationHold::~ActivationHold() {
    // Holds nest, for instance when a builder instantiates another template; only the end of the
    // outermost one runs the delayed hooks.
    if (--_world->_holdDepth == 0)
        _world->ReleaseHold();
}

void World::ReleaseHold() {
    // Taken out of the member first, because the hooks run below may open new holds that fill
    // _held again.
    auto held = std::move(_held);
    _held.clear();
    std::unordered_set<const GameObject*> set;
    for (auto& h : held)
        if (GameObject* g = h.Get())
            set.insert(g);
    // run each held subtree from its topmost held ancestor, in the order first held (creation order
    // puts a template's root before its children)
    std::vector<GameObject*> tops;
    std::unordered_set<const GameObject*> seen;
    for (auto& h : held) {
        GameObject* g = h.Get();
        if (!g)
            continue;
        GameObject* top = g;
        // Climbs all the way instead of stopping at the first match. With A and C held and an
        // unheld B between them, C's top is A, whose ApplyHooks walk reaches C through B.
        for (Transform* t = g->_transform._parent; t; t = t->_parent)
            if (set.count(&t->GetGameObject()))
                top = &t->GetGameObject();
        if (seen.insert(top).second)
            tops.push_back(top);
    }
    // Hooks run for an earlier top may have destroyed a later one.
    for (GameObject* top : tops)
        if (!top->IsDestroyed())
            ApplyHooks(*top);
}

// --- destruction ---

void World::Unroot(GameObject& object) {
    Transform& t = object._transform;
    // Stamps the old root while the object can still be traced to it. The object's own _parent is
    // left set, so its world pose can still be read in the closing hooks.
    t.NoteTreeChanged();
    if (t._parent) {
        auto& list = t._parent->_children;
        list.erase(std::remove(list.begin(), list.end(), &t), list.end());
    } else {
        _roots.erase(std::remove(_roots.begin(), _roots.end(), &object), _roots.end());
    }
}

// Collects the subtree parents first: A with children B and D, and C under B, gives A, B, C, D.
void World::MarkDestroyed(GameObject& object, std::vector<GameObject*>& order) {
    object._destroyed = true;
    _handles.Remove(object);
    _destroyedObjects.push_back(&object);
    order.push_back(&object);
    for (Transform* child : object._transform._children)
        MarkDestroyed(child->GetGameObject(), order);
}

void World::Destroy(GameObject& object) {
    if (object.IsDestroyed() || &object.GetWorld() != this)
        return;
    Unroot(object); // out of every hierarchy walk at once
    std::vector<GameObject*> order;
    // The whole subtree is marked before the first hook runs, so a hook that calls Destroy on any
    // object in it returns at once.
    MarkDestroyed(object, order);
    for (GameObject* go : order)
        for (size_t i = 0; i < go->_components.size(); ++i)
            Destroy(*go->_components[i]);
}

void World::Destroy(Component& c) {
    if (c.IsDestroyed())
        return;
    if (c._enabledHookState) {
        c._enabledHookState = false;
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
    // A component whose object was never active has had no Awake and gets no OnDestroy either.
    if (c._awoken)
        Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    if (c.IsDestroyed())
        return; // destroyed again from its own hooks
    c._destroyed = true;
    _handles.Remove(c);
    ++_destroyedComponentCount;
    GameObject& go = c.GetGameObject();
    // An object that is itself destroyed is freed with all its components, so only a surviving one
    // needs its list swept.
    if (!go.IsDestroyed())
        _objectsWithDestroyedComponents.push_back(&go);
}

void World::DestroyAll() {
    // Walks a copy because Destroy takes each root out of _roots.
    for (GameObject* root : std::vector<GameObject*>(_roots))
        Destroy(*root);
    FreeDestroyed();
}

void World::FreeDestroyed() {
    // This sweep must come before any object is freed, as it reads the destroyed flag through the
    // raw component pointers.
    if (_destroyedComponentCount > 0) {
        auto dead = [](Component* c) { return c->IsDestroyed(); };
        for (auto* list : {&_components, &_fixedUpdaters, &_updaters, &_lateUpdaters})
            list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
        _startQueue.erase(std::remove_if(_startQueue.begin(), _startQueue.end(), dead), _startQueue.end());
        for (GameObject* go : _objectsWithDestroyedComponents)
            if (!go->IsDestroyed()) {
                auto& list = go->_components;
                list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return c->IsDestroyed(); }),
                           list.end());
            }
        _objectsWithDestroyedComponents.clear();
        _destroyedComponentCount = 0;
    }
    // objects destroyed from OnDestroy hooks of this loop join the same pass
    while (!_destroyedObjects.empty()) {
        auto dead = std::move(_destroyedObjects);
        _destroyedObjects.clear();
        for (GameObject* go : dead) {
            size_t i = go->_worldIndex;
            // Fills the gap with the last object instead of shifting the rest: freeing slot 1 of 5
            // moves the object from slot 4 into slot 1 and updates its index. The order of
            // _objects is therefore not kept.
            if (i != _objects.size() - 1) {
                std::swap(_objects[i], _objects.back());
                _objects[i]->_worldIndex = i;
            }
            _objects.pop_back();
        }
    }
}

// --- templates ---

GameObject* World::PlaceInstance(const std::string& templateName, Transform* parent) {
    const TemplateRegistry::Builder* builder = _templates.Find(templateName);
    if (!builder) {
        log::Error("Template {0} is not registered", templateName);
        return nullptr;
    }
    GameObject& root = CreateObject(templateName);
    try {
        (*builder)(root);
    } catch (const std::exception& e) {
        // The root is kept with whatever the builder had made before it threw.
        log::Error("Template {0} builder threw: {1}", templateName, e.what());
    }
    if (root.IsDestroyed())
        return nullptr;
    // Attached only after building and without keeping the world pose, so the local pose set by
    // the builder counts relative to the parent. If SetParent refuses, the instance stays at the
    // root.
    if (parent)
        root._transform.SetParent(parent, false);
    return &root;
}

GameObject* World::Instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    // Must outlive the posing below: the hooks run when it goes out of scope, so Awake already
    // finds the final parent and pose. Inside an outer hold they wait for that one.
    auto hold = HoldActivation();
    GameObject* go = PlaceInstance(templateName, parent);
    if (go)
        go->_transform.SetPositionAndRotation(position, rotation);
    return go;
}

GameObject* World::Instantiate(const std::string& templateName, Transform* parent) {
    auto hold = HoldActivation();
    return PlaceInstance(templateName, parent);
}

// Searches depth first in root and sibling order and returns the first match. An inactive object
// hides its whole subtree.
GameObject* World::FindObject(std::string_view name) const {
    struct Walk {
        static GameObject* Find(GameObject& o, std::string_view n) {
            if (!o.ActiveInHierarchy())
                return nullptr;
            if (o.Name() == n)
                return &o;
            for (Transform* child : o.GetTransform()._children)
                if (GameObject* f = Find(child->GetGameObject(), n))
                    return f;
            return nullptr;
        }
    };
    for (GameObject* root : _roots)
        if (GameObject* f = Walk::Find(*root, name))
            return f;
    return nullptr;
}

// --- frame phases ---

void World::RunPendingStarts() {
    // The size is read again each round, so components enabled by a Start are started in this same
    // run.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        // Cleared before the checks, so a component skipped here can be queued again later.
        c->_inStartQueue = false;
        if (c->IsDestroyed() || c->_started || !c->_enabledHookState)
            continue; // a component disabled before its Start is queued again when re-enabled
        c->_started = true;
        Guard(*c, "Start", [&] { c->Start(); });
    }
    _startQueue.clear();
}

// Compacts the list in place while calling the hooks. With [A, B, C, D], where B is destroyed, C's
// type lacks the hook and D adds E during the pass, A and D move to slots 0 and 1, E follows at 2
// and the size becomes 3.
void World::RunPass(std::vector<Component*>& list, void (Component::*hook)(), uint8_t bit, const char* name) {
    size_t n = list.size(); // components added during the pass wait for the next one
    size_t keep = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->IsDestroyed())
            continue;
        // A component that is disabled or not yet started is kept without a call.
        if (c->_enabledHookState && c->_started) {
            Guard(*c, name, [&] { (c->*hook)(); });
            // Tested only after the call, so each component's hook is called at least once before
            // it can be dropped.
            if (c->_baseHooks & bit)
                continue; // its type has no such hook: never visited again
        }
        list[keep++] = c;
    }
    for (size_t i = n; i < list.size(); ++i)
        list[keep++] = list[i];
    list.resize(keep);
}

void World::RunFixedUpdate() {
    RunPendingStarts();
    RunPass(_fixedUpdaters, &Component::FixedUpdate, Component::FixedUpdateHook, "FixedUpdate");
}

void World::RunUpdate() {
    RunPendingStarts();
    RunPass(_updaters, &Component::Update, Component::UpdateHook, "Update");
}

void World::RunLateUpdate() {
    // Runs no pending starts: a component first enabled during Update gets no LateUpdate until a
    // later fixed or normal update has started it.
    RunPass(_lateUpdaters, &Component::LateUpdate, Component::LateUpdateHook, "LateUpdate");
}

} // namespace engine::scene
