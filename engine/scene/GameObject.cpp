/*
 * Changes an object's own state, then lets the World act on it: activation changes and new
 * components both end in a World call. Destroyed objects ignore SetActive and DontDestroyOnLoad.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine::scene {

GameObject::GameObject(World& world, std::string name)
    : _world(&world), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::Error("Layer {0} for {1} is outside 0..31", layer, _name);
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed()) {
        log::Warning("SetActive on destroyed object {0} ignored", _name);
        return;
    }
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    _transform.NoteTreeChanged();
    _world->RefreshActivation(*this);
}

void GameObject::DontDestroyOnLoad() {
    if (IsDestroyed())
        return;
    if (_transform.Parent())
        _transform.SetParent(nullptr, true); // only whole hierarchies outlive a load
    _dontDestroyOnLoad = true;
}

// The reference is taken before the move, and the owner pointer is set before OnAttached, so the
// World gets a component whose lookups already work.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    _world->OnAttached(c);
}

} // namespace engine::scene
