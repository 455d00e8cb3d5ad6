#pragma once
// An object of the scene: a name, a tag, a layer, an active flag, a Transform and components.
// Created and owned by the World (World::CreateObject / Instantiate), destroyed with World::Destroy.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::scene {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer); // 0..31; anything else is refused with a log line

    void SetActive(bool active);
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy && !IsDestroyed(); }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    World& GetWorld() const { return *_world; }

    // Keeps this object (moved to the root if it had a parent) through scene loads.
    void DontDestroyOnLoad();
    bool IsDontDestroyOnLoad() const { return _dontDestroyOnLoad; }

    // --- components ---
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // T may be a component class or an interface that components implement.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->IsDestroyed())
                if (T* t = Cast<T>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // Depth first, this object before its children, children in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* child : _transform._children)
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent())
            if (T* found = t->GetGameObject().GetComponent<T>())
                return found;
        return nullptr;
    }
    int ComponentCount() const { return int(_components.size()); }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    template <class T>
    static T* Cast(Component* c) {
        return dynamic_cast<T*>(c);
    }
    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (!c->IsDestroyed())
                if (T* t = Cast<T>(c.get()))
                    out.push_back(t);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        CollectOwn(out);
        for (Transform* child : _transform._children)
            child->GetGameObject().CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);

    World* _world; // the owner: an object never outlives its world
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _dontDestroyOnLoad = false;
    size_t _worldIndex = 0; // position in the world's object list
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

} // namespace engine::scene
