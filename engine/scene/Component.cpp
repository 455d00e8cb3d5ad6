/*
 * Reports enabled-flag changes to the World and resolves lookups through the owning GameObject,
 * which Attach must have set.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine::scene {

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // A destroyed component still records the flag, but the World is not told.
    if (!IsDestroyed())
        _gameObject->GetWorld().SyncComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && _gameObject->ActiveInHierarchy();
}

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}
World& Component::GetWorld() const {
    return _gameObject->GetWorld();
}

} // namespace engine::scene
