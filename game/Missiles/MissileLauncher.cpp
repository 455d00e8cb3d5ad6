#include "game/Missiles/MissileLauncher.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace game::Missiles {

bool MissileLauncher::HasMissiles() const {
    return std::any_of(_availableMissiles.begin(), _availableMissiles.end(),
                       [](const ObjectRef& m) { return m.IsAlive(); });
}

bool MissileLauncher::AllowToLoad() const {
    if (_launchPlacesAvailability.empty())
        return true;
    return std::any_of(_launchPlacesAvailability.begin(), _launchPlacesAvailability.end(),
                       [](const auto& entry) { return entry.second; });
}

bool MissileLauncher::IsTargetHasMissile(const engine::scene::Transform& target) const {
    for (const auto& [missile, aimedAt] : _missilesToTargets)
        if (const engine::scene::GameObject* t = aimedAt.Get())
            if (&t->GetTransform() == &target)
                return true;
    return false;
}

void MissileLauncher::SetMissilesVisibilityState(bool isOn) {
    for (const ObjectRef& m : _availableMissiles)
        if (engine::scene::GameObject* go = m.Get())
            go->SetActive(isOn);
}

} // namespace game::Missiles
