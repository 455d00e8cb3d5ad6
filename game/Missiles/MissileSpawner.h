#pragma once
// The container's factory type for missiles: MissileSpawnContext -> Missile. MissileIFactory is the
// implementation.
#include "engine/di/IFactory.h"
#include "game/Missiles/MissileSpawnContext.h"

namespace game::Missiles {

class Missile;
using MissileSpawner = engine::di::IFactory<Missile, MissileSpawnContext>;

} // namespace game::Missiles
