#pragma once
// Plays the car-collision sound whenever something enters the player's contact trigger.
#include "engine/di/Lifecycle.h"
#include "engine/rx/Disposable.h"

namespace game::PlayerLogic {

class Player;

class PlayerCollisionTrackService : public engine::di::IInitializable {
public:
    explicit PlayerCollisionTrackService(Player& player) : _player(player) {}
    void Initialize() override;
    int Collisions() const { return _collisions; }

private:
    Player& _player;
    engine::rx::Disposable _subscription;
    int _collisions = 0;
};

} // namespace game::PlayerLogic
