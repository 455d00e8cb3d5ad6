#pragma once
// The car that carries missiles: the launch places of its current body, in order. The player's car is one
// (game/PlayerLogic/Player); the missiles' own code sees only this.
#include <vector>

namespace game::Missiles {

class MissileLaunchPlace;

class IMissileCarrier {
public:
    virtual ~IMissileCarrier() = default;
    virtual std::vector<MissileLaunchPlace*> MissileLaunchPlaces() const = 0;
};

} // namespace game::Missiles
