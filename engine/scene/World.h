#pragma once
// The World owns every GameObject. It drives the component hooks from the frame phases:
//   FixedUpdate phase  -> pending Start hooks, then component FixedUpdate (creation order)
//   Update phase       -> due scene loads, pending Start hooks, then component Update
//   LateUpdate phase   -> pending Start hooks, then component LateUpdate
//   EndOfFrame phase   -> memory of objects and components destroyed this frame is freed
// Only components enabled in an active hierarchy run; a component added during a phase first runs in
// the next phase that reaches it (a component created in Update first updates in the next frame).
// An exception thrown by a hook is written to the log and the hook is skipped.
#include "engine/core/FrameLoop.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/scene/TemplateRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::scene {

class World {
public:
    World(FrameLoop& loop, Time& time, Random& random);
    ~World(); // frees everything without running hooks; call DestroyAll() first for the hooks
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Effective at once: the object and its children leave every lookup and handle; their OnDisable
    // and OnDestroy hooks run now; their memory is freed at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyAll(); // every object, hooks included (application shutdown)

    // Instantiate a registered template. The first form takes world values, the second keeps the
    // template's local pose under `parent`. Unknown names give nullptr and an error line.
    GameObject* Instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

    // Lookups walk the roots in order, depth first, parent before children.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : _roots)
            root->CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : _roots)
            if (T* t = root->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    GameObject* FindObject(std::string_view name) const; // first active object with that name
    const std::vector<GameObject*>& Roots() const { return _roots; }
    size_t ObjectCount() const { return _objects.size(); } // includes destroyed, not yet freed

    TemplateRegistry& Templates() { return _templates; }
    SceneManager& Scenes() { return _scenes; }
    SystemRegistry& Systems() { return _systems; }
    // Unique per World for the whole run: tells caches keyed by a world apart from a later world.
    uint64_t Serial() const { return _serial; }
    FrameLoop& GetFrameLoop() { return _loop; }
    Time& GetTime() { return _time; }
    Random& GetRandom() { return _random; }

    // While a hold is alive, objects that become active get no Awake/OnEnable; when the last hold ends
    // the held objects run them in hierarchy order. Scene loads and instantiation through the
    // container use it so that injection comes before Awake.
    class ActivationHold {
    public:
        explicit ActivationHold(World& world) : _world(&world) { ++_world->_holdDepth; }
        ~ActivationHold();
        ActivationHold(const ActivationHold&) = delete;
        ActivationHold& operator=(const ActivationHold&) = delete;

    private:
        World* _world;
    };
    ActivationHold HoldActivation() { return ActivationHold(*this); }
    bool IsHoldingActivation() const { return _holdDepth > 0; }

    // Runs the frame's component phases by hand (the frame loop calls these).
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FreeDestroyed();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;

    void OnAttached(Component& component);
    void RefreshActivation(GameObject& object); // recomputes active-in-hierarchy below object
    void ApplyHooks(GameObject& object);        // syncs the hooks of the subtree with its state
    void SyncComponent(Component& component);
    void Unroot(GameObject& object);
    void MarkDestroyed(GameObject& object, std::vector<GameObject*>& order);
    void RunPendingStarts();
    void RunPass(std::vector<Component*>& list, void (Component::*hook)(), uint8_t bit, const char* name);
    template <class F>
    void Guard(Component& c, const char* hook, F&& f);
    void ReleaseHold();
    GameObject* PlaceInstance(const std::string& templateName, Transform* parent);

    uint64_t _serial;
    FrameLoop& _loop;
    Time& _time;
    Random& _random;
    std::vector<FrameHook> _hooks;
    HandleTable _handles;
    TemplateRegistry _templates;
    SceneManager _scenes;
    SystemRegistry _systems;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Component*> _components; // creation order
    // creation order; a component whose type does not override a hook leaves that list after one visit
    std::vector<Component*> _fixedUpdaters, _updaters, _lateUpdaters;
    std::vector<Component*> _startQueue;
    std::vector<GameObject*> _destroyedObjects;
    std::vector<GameObject*> _objectsWithDestroyedComponents;
    size_t _destroyedComponentCount = 0;
    std::vector<Handle<GameObject>> _held;
    int _holdDepth = 0;
};

} // namespace engine::scene
