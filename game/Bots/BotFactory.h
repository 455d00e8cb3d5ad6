#pragma once
// The container's factory type for bots: BotSpawnContext -> Bot. BotIFactory is the implementation.
#include "engine/di/IFactory.h"
#include "game/Bots/BotSpawnContext.h"

namespace game::Bots {

class Bot;
using BotFactory = engine::di::IFactory<Bot, BotSpawnContext>;

} // namespace game::Bots
