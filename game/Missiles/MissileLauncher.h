#pragma once
// Bookkeeping of the player's launch places, loaded missiles and missiles in flight.
//   LoadMissiles(places, n)  fills free places in order: n = -1 or more than the places -> all of them,
//                            0 or below -> one; a place seen for the first time counts as free
//   UnloadMissiles(places)   removes the places' loaded missiles and forgets the places
//   Launch(target, ...)      the newest loaded missile leaves its place and homes in on `target`; on a hit
//                            the target is pushed along (missile forward + up) x MissileImpactPower
// Places, missiles and targets are all held by handles: a place that dies with its body, a missile that
// went off or a target that fell is simply gone from every lookup.
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Handle.h"
#include "game/Missiles/MissileSpawner.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine::scene {
class GameObject;
}
namespace game::Core {
class GameSettings;
}

namespace game::Missiles {

class Missile;
class MissileLaunchPlace;
struct MissileExplosionContext;

class MissileLauncher {
public:
    using PlaceRef = engine::scene::Handle<MissileLaunchPlace>;

    MissileLauncher(MissileSpawner& missileSpawner, std::string missilePrefab,
                    game::Core::GameSettings& gameSettings);
    MissileLauncher(const MissileLauncher&) = delete;
    MissileLauncher& operator=(const MissileLauncher&) = delete;

    void LoadMissiles(const std::vector<MissileLaunchPlace*>& launchPlaces, int loadCount);
    void UnloadMissiles(const std::vector<MissileLaunchPlace*>& launchPlaces);
    // The launched missile, or nullptr when none is loaded.
    Missile* Launch(engine::scene::GameObject& target, const engine::rx::ReactiveProperty<float>& velocity,
                    float explosionCooldown);

    // at least one loaded missile still exists
    bool HasMissiles() const;
    // true when no place is known yet or at least one known place is free
    bool AllowToLoad() const;
    // a missile in flight is aimed at `target`
    bool IsTargetHasMissile(const engine::scene::GameObject& target) const;
    void SetMissilesVisibilityState(bool isOn);

    // The body exchange. `moved[i]` is the old place whose loaded missile now sits on `newPlaces[i]`; every
    // record of `oldPlaces` (named by handles taken while the old body still stood) is forgotten, so no
    // record names a place that died with its body. Missiles beyond the new body's places are removed.
    void MovePlaces(const std::vector<PlaceRef>& oldPlaces, const std::vector<PlaceRef>& moved,
                    const std::vector<MissileLaunchPlace*>& newPlaces);

    int LoadedCount() const;
    int InFlightCount() const;
    // loaded missiles, oldest first (the next launch takes the last)
    std::vector<Missile*> LoadedMissiles() const;

private:
    using MissileRef = engine::scene::Handle<Missile>;
    using ObjectRef = engine::scene::Handle<engine::scene::GameObject>;
    struct InFlight {
        MissileRef missile;
        ObjectRef target;
        engine::rx::Disposable targetClose;
    };

    void OnTargetClose(const MissileExplosionContext& context);
    void ForgetEndedFlights();

    MissileSpawner& _missileSpawner;
    std::string _missilePrefab;
    game::Core::GameSettings& _gameSettings;
    std::vector<MissileRef> _availableMissiles;
    std::unordered_map<PlaceRef, bool> _launchPlacesAvailability; // true: free
    std::unordered_map<PlaceRef, MissileRef> _missilesToPlacesDictionary;
    std::vector<InFlight> _missilesToTargets;
};

} // namespace game::Missiles
