/*
 * Tracks each missile from its launch place to the end of its flight. LoadMissiles creates
 * missiles, marks their places occupied and lists them in _availableMissiles; Launch takes the
 * last of that list, frees its place and moves it to _missilesToTargets. OnTargetClose drops the
 * flight and pushes the target. The place maps and the missile list describe the same state, so a
 * change to one usually needs a matching change to the others.
 */
#include "game/Missiles/MissileLauncher.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/First.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Core/GameSettings.h"
#include "game/Missiles/Missile.h"
#include "game/Missiles/MissileLaunchPlace.h"

#include <algorithm>

namespace game::Missiles {

using namespace engine;

MissileLauncher::MissileLauncher(MissileSpawner& missileSpawner, std::string missilePrefab,
                                 game::Core::GameSettings& gameSettings)
    : _missileSpawner(missileSpawner), _missilePrefab(std::move(missilePrefab)), _gameSettings(gameSettings) {
}

void MissileLauncher::LoadMissiles(const std::vector<MissileLaunchPlace*>& launchPlaces, int loadCount) {
    const int n = int(launchPlaces.size());
    // With 4 places, a loadCount of -1 or 7 gives 4, 3 gives 3, and 0 or -5 gives 1.
    const int wanted = (loadCount == -1 || loadCount > n) ? n : (loadCount >= 1 ? loadCount : 1);
    int loaded = 0;
    for (MissileLaunchPlace* place : launchPlaces) {
        if (loaded >= wanted)
            break;
        if (!place || place->IsDestroyed())
            continue;
        const PlaceRef ref(place);
        // try_emplace leaves a known place's state alone and adds an unknown one as free.
        auto [entry, added] = _launchPlacesAvailability.try_emplace(ref, true);
        if (!entry->second)
            continue; // occupied
        entry->second = false;
        scene::Transform& at = place->GetTransform();
        Missile* missile = _missileSpawner.Create({_missilePrefab, at.Position(), &at});
        if (!missile) {
            // A failed spawn frees the place again and doesn't count, so the loop tries the next
            // place.
            entry->second = true;
            continue;
        }
        _missilesToPlacesDictionary[ref] = MissileRef(missile);
        // The missile is a child of the place, so a zero local pose puts it exactly on the mount.
        missile->GetTransform().SetLocalPosition({0, 0, 0});
        missile->GetTransform().SetLocalRotation(math::Identity());
        _availableMissiles.emplace_back(missile);
        ++loaded;
    }
}

// A forgotten place is unknown again, so the next LoadMissiles treats it as free.
void MissileLauncher::UnloadMissiles(const std::vector<MissileLaunchPlace*>& launchPlaces) {
    for (MissileLaunchPlace* place : launchPlaces) {
        const PlaceRef ref(place);
        _launchPlacesAvailability.erase(ref);
        auto recorded = _missilesToPlacesDictionary.find(ref);
        if (recorded == _missilesToPlacesDictionary.end())
            continue;
        if (Missile* missile = recorded->second.Get()) {
            std::erase(_availableMissiles, recorded->second);
            missile->GetWorld().Destroy(missile->GetGameObject());
        }
        _missilesToPlacesDictionary.erase(recorded);
    }
}

Missile* MissileLauncher::Launch(scene::GameObject& target, const rx::ReactiveProperty<float>& velocity,
                                 float explosionCooldown) {
    // Handles of destroyed missiles are purged first, so the back of the list is a live missile
    // and can be used without a null check.
    std::erase_if(_availableMissiles, [](const MissileRef& m) { return !m.IsAlive(); });
    if (_availableMissiles.empty())
        return nullptr;
    ForgetEndedFlights();
    // Copied, not referenced, because the handle is still needed while its element is erased from
    // the list below.
    const MissileRef ref = _availableMissiles.back();
    Missile* missile = ref.Get();
    // Detached from the place, so the car's movement no longer carries it along.
    missile->GetTransform().SetParent(nullptr, true);

    // The map is keyed by place, so finding the place of a missile takes a search through the
    // values.
    auto place = std::find_if(_missilesToPlacesDictionary.begin(), _missilesToPlacesDictionary.end(),
                              [&](const auto& entry) { return entry.second == ref; });
    if (place != _missilesToPlacesDictionary.end())
        _launchPlacesAvailability[place->first] = true; // the record keeps naming it until a reload
    else
        log::Info("Place not found!");

    // The subscription is made before Setup starts the flight, so the hit can't be missed.
    _missilesToTargets.push_back(
        {ref, ObjectRef(target),
         rx::First(missile->TargetClose, [this](const MissileExplosionContext& c) { OnTargetClose(c); })});
    missile->Setup({ObjectRef(target), &velocity, explosionCooldown});
    // A loaded missile is kinematic; from here on its body moves by the velocity that FixedUpdate
    // sets.
    if (auto* body = missile->Rigidbody())
        body->SetIsKinematic(false);
    std::erase(_availableMissiles, ref);
    return missile;
}

void MissileLauncher::OnTargetClose(const MissileExplosionContext& context) {
    const MissileRef ref(context.Missile);
    // the entry holds the subscription that is delivering this call: move it out before erasing
    rx::Disposable delivering;
    for (auto it = _missilesToTargets.begin(); it != _missilesToTargets.end(); ++it)
        if (it->missile == ref) {
            delivering = std::move(it->targetClose);
            _missilesToTargets.erase(it);
            break;
        }
    scene::GameObject* target = context.Target.Get();
    if (!target || !context.Missile)
        return;
    if (auto* body = target->GetComponent<physics::Rigidbody>()) {
        // For a missile forward of (0, 0, 1) and a power of 5 the push is (0, 5, 5): along the
        // flight and upwards in equal parts.
        const Vec3 push =
            (context.Missile->GetTransform().Forward() + math::Up) * _gameSettings.MissileImpactPower();
        body->AddForce(push, physics::ForceMode::Impulse);
    }
}

// A missile that times out or leaves its bounds sends no TargetClose, so its entry would stay in
// the list without this sweep.
void MissileLauncher::ForgetEndedFlights() {
    std::erase_if(_missilesToTargets, [](const InFlight& f) { return !f.missile.IsAlive(); });
}

// Dead handles stay in the list until the next Launch, so a non-empty list alone doesn't prove
// that a missile is left.
bool MissileLauncher::HasMissiles() const {
    return std::any_of(_availableMissiles.begin(), _availableMissiles.end(),
                       [](const MissileRef& m) { return m.IsAlive(); });
}

bool MissileLauncher::AllowToLoad() const {
    if (_launchPlacesAvailability.empty())
        return true;
    // A free place counts only while it still exists; places that died with their body are
    // skipped.
    return std::any_of(_launchPlacesAvailability.begin(), _launchPlacesAvailability.end(),
                       [](const auto& entry) { return entry.first.IsAlive() && entry.second; });
}

bool MissileLauncher::IsTargetHasMissile(const scene::GameObject& target) const {
    // a missile that went off or was removed no longer counts: its target may be chosen again
    return std::any_of(_missilesToTargets.begin(), _missilesToTargets.end(),
                       [&](const InFlight& f) { return f.missile.IsAlive() && f.target.Get() == &target; });
}

// Touches loaded missiles only, as launched ones have left this list.
void MissileLauncher::SetMissilesVisibilityState(bool isOn) {
    for (const MissileRef& m : _availableMissiles)
        if (Missile* missile = m.Get())
            missile->GetGameObject().SetActive(isOn);
}

// Works in three passes: collect the missiles by old place, forget the old places, then record the
// missiles under the new ones. Collecting must come first, because the second pass erases the
// records it reads. Only the bookkeeping changes here; the missiles' transforms are not touched.
void MissileLauncher::MovePlaces(const std::vector<PlaceRef>& oldPlaces, const std::vector<PlaceRef>& moved,
                                 const std::vector<MissileLaunchPlace*>& newPlaces) {
    std::vector<MissileRef> missiles;
    for (const PlaceRef& from : moved) {
        auto recorded = _missilesToPlacesDictionary.find(from);
        auto availability = _launchPlacesAvailability.find(from);
        // After a launch the place's record still names the missile that left, so the record
        // counts only if the place is marked occupied.
        const bool loaded = availability != _launchPlacesAvailability.end() && !availability->second;
        // An empty handle keeps the indices in step with newPlaces: if moved[0] was empty and
        // moved[1] loaded, the missile still goes to newPlaces[1].
        missiles.push_back(loaded && recorded != _missilesToPlacesDictionary.end() ? recorded->second
                                                                                   : MissileRef());
    }
    for (const PlaceRef& old : oldPlaces) {
        _launchPlacesAvailability.erase(old);
        _missilesToPlacesDictionary.erase(old);
    }
    for (size_t i = 0; i < missiles.size(); ++i) {
        const MissileRef& missile = missiles[i];
        MissileLaunchPlace* to = i < newPlaces.size() ? newPlaces[i] : nullptr;
        if (!to || to->IsDestroyed()) {
            // the new body has fewer places: left in the air it would hang where the old body was
            if (Missile* m = missile.Get()) {
                std::erase(_availableMissiles, missile);
                m->GetWorld().Destroy(m->GetGameObject());
            }
            continue;
        }
        // A new place without a missile gets no record; the next LoadMissiles that is given it
        // adds it as free.
        if (!missile.IsAlive())
            continue;
        const PlaceRef ref(to);
        _launchPlacesAvailability[ref] = false;
        _missilesToPlacesDictionary[ref] = missile;
    }
}

int MissileLauncher::LoadedCount() const {
    return int(std::count_if(_availableMissiles.begin(), _availableMissiles.end(),
                             [](const MissileRef& m) { return m.IsAlive(); }));
}

// Counts live missiles only, since ended flights can stay listed until the next launch.
int MissileLauncher::InFlightCount() const {
    return int(std::count_if(_missilesToTargets.begin(), _missilesToTargets.end(),
                             [](const InFlight& f) { return f.missile.IsAlive(); }));
}

std::vector<Missile*> MissileLauncher::LoadedMissiles() const {
    std::vector<Missile*> out;
    for (const MissileRef& m : _availableMissiles)
        if (Missile* missile = m.Get())
            out.push_back(missile);
    return out;
}

} // namespace game::Missiles
