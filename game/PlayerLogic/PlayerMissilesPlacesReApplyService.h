#pragma once
// Keeps the player's loaded missiles on the car when its body is exchanged: before the old body goes,
// PrepareForApply takes whatever sits on each of its launch places (the first object on the place),
// and once the new body is on, ApplyNewParent puts them, in order, on the new body's places -- and moves
// the launcher's records with them, so the level's end unloads them and reloads find their places taken.
#include "engine/scene/Handle.h"

#include <vector>

namespace engine::scene {
class GameObject;
}
namespace game::Missiles {
class IMissileCarrier;
class MissileLaunchPlace;
class MissileLauncher;
} // namespace game::Missiles

namespace game::PlayerLogic {

class PlayerMissilesPlacesReApplyService {
public:
    // `missileLauncher` may be null (a car without missiles): the missiles still move, no records do
    explicit PlayerMissilesPlacesReApplyService(game::Missiles::IMissileCarrier& player,
                                                game::Missiles::MissileLauncher* missileLauncher = nullptr)
        : _player(player), _missileLauncher(missileLauncher) {}
    PlayerMissilesPlacesReApplyService(const PlayerMissilesPlacesReApplyService&) = delete;
    PlayerMissilesPlacesReApplyService& operator=(const PlayerMissilesPlacesReApplyService&) = delete;

    void PrepareForApply();
    // A body with fewer places than missiles were taken keeps as many as it has room for; the others are
    // destroyed with an error line (left in the air they would hang where the old body was).
    void ApplyNewParent();

    size_t DetachedCount() const { return _missiles.size(); }

private:
    using PlaceRef = engine::scene::Handle<game::Missiles::MissileLaunchPlace>;

    game::Missiles::IMissileCarrier& _player;
    game::Missiles::MissileLauncher* _missileLauncher; // a service of the same scene scope
    std::vector<engine::scene::Handle<engine::scene::GameObject>> _missiles;
    std::vector<PlaceRef> _oldPlaces; // every place of the old body
    std::vector<PlaceRef> _movedFrom; // the place each of _missiles was taken from
};

} // namespace game::PlayerLogic
