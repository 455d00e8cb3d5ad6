#pragma once
// Keeps the player's loaded missiles on the car when its body is exchanged: before the old body goes,
// PrepareForApply takes whatever sits on each of its launch places (the first object on the place),
// and once the new body is on, ApplyNewParent puts them, in order, on the new body's places.
#include "engine/scene/Handle.h"

#include <vector>

namespace engine::scene {
class GameObject;
}

namespace game::PlayerLogic {

class Player;

class PlayerMissilesPlacesReApplyService {
public:
    explicit PlayerMissilesPlacesReApplyService(Player& player) : _player(player) {}
    PlayerMissilesPlacesReApplyService(const PlayerMissilesPlacesReApplyService&) = delete;
    PlayerMissilesPlacesReApplyService& operator=(const PlayerMissilesPlacesReApplyService&) = delete;

    void PrepareForApply();
    // A body with fewer places than missiles were taken keeps as many as it has room for; the others are
    // destroyed with an error line (left in the air they would hang where the old body was).
    void ApplyNewParent();

    size_t DetachedCount() const { return _missiles.size(); }

private:
    Player& _player;
    std::vector<engine::scene::Handle<engine::scene::GameObject>> _missiles;
};

} // namespace game::PlayerLogic
