#pragma once
// Makes a missile: instantiates the template through the container (injected before it wakes) at the
// context's position with no rotation under its parent, and grows it from practically nothing to full
// size over GrowSeconds, so a reloaded missile pops up on its place.
#include "game/Missiles/MissileSpawner.h"

namespace engine::di {
class Scope;
}

namespace game::Missiles {

class MissileIFactory : public MissileSpawner {
public:
    static constexpr float GrowSeconds = 0.5f;

    explicit MissileIFactory(engine::di::Scope& scope) : _scope(scope) {}

    Missile* Create(const MissileSpawnContext& param) override;

private:
    engine::di::Scope& _scope;
};

} // namespace game::Missiles
