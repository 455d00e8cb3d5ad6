#pragma once
// What the bot factory needs to make one bot: the template, where, turned how, and under which parent.
#include "engine/core/Math.h"

#include <string>

namespace engine::scene {
class Transform;
}

namespace game::Bots {

struct BotSpawnContext {
    std::string Prefab; // name of a registered bot template (BotTemplates)
    engine::Vec3 SpawnPos{0, 0, 0};
    engine::scene::Transform* Parent = nullptr; // may be missing
    engine::Quat Rotation{1, 0, 0, 0};
};

} // namespace game::Bots
