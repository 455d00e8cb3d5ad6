#pragma once
// Base of every scene component. Hook order for one component:
//   Awake      once, the first time its object is active in the hierarchy (even when the component
//              itself is disabled)
//   OnEnable   each time it becomes enabled in an active hierarchy (right after Awake the first time)
//   Start      once, before its first FixedUpdate/Update/LateUpdate, in a frame after the one it was
//              enabled in when it was created during that frame's updates
//   FixedUpdate / Update / LateUpdate  each step/frame while enabled in an active hierarchy
//   OnDisable  when it stops being enabled in an active hierarchy (also at Destroy)
//   OnDestroy  at Destroy, if Awake ran
// Hooks of objects being built by a scene load or an instantiation are held until the build (and the
// container's injection) is done.
#include "engine/scene/Object.h"

#include <cstdint>

namespace engine::scene {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // An override never needs to call these base bodies (they only note that the hook is unused).
    virtual void FixedUpdate() { _baseHooks |= FixedUpdateHook; }
    virtual void Update() { _baseHooks |= UpdateHook; }
    virtual void LateUpdate() { _baseHooks |= LateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const; // enabled and its object active in the hierarchy, not destroyed

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    // Shorthands for the same lookups on its GameObject (bodies in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class World;
    friend class GameObject;

    GameObject* _gameObject = nullptr; // the owner: a component never outlives its object
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledHookState = false; // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _inStartQueue = false;
    // Set by the base FixedUpdate / Update / LateUpdate bodies: the type does not override that hook, so
    // the World drops the component from that pass after its first visit.
    uint8_t _baseHooks = 0;
    static constexpr uint8_t FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4;
};

} // namespace engine::scene
