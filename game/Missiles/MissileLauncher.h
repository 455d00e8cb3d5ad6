#pragma once
// Bookkeeping of the player's launch places, loaded missiles and missiles in flight. Loading, launching
// and the missiles themselves come with the missiles issue; until then no missile is ever loaded, so
// HasMissiles is false and the player's controller reports "No missiles to launch!".
#include "engine/scene/Handle.h"

#include <unordered_map>
#include <vector>

namespace engine::scene {
class GameObject;
class Transform;
} // namespace engine::scene

namespace game::Core {
class GameSettings;
}

namespace game::Missiles {

class MissileLaunchPlace;

class MissileLauncher {
public:
    explicit MissileLauncher(game::Core::GameSettings& gameSettings) : _gameSettings(gameSettings) {}
    MissileLauncher(const MissileLauncher&) = delete;
    MissileLauncher& operator=(const MissileLauncher&) = delete;

    // at least one loaded missile still exists
    bool HasMissiles() const;
    // true when no place is known yet or at least one known place is free
    bool AllowToLoad() const;
    bool IsTargetHasMissile(const engine::scene::Transform& target) const;
    void SetMissilesVisibilityState(bool isOn);

private:
    using ObjectRef = engine::scene::Handle<engine::scene::GameObject>;
    game::Core::GameSettings& _gameSettings;
    std::vector<ObjectRef> _availableMissiles;
    std::unordered_map<MissileLaunchPlace*, bool> _launchPlacesAvailability;
    std::vector<std::pair<ObjectRef, ObjectRef>> _missilesToTargets; // missile object -> target object
};

} // namespace game::Missiles
