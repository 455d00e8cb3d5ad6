#pragma once
// The bots' part of the scene "Main": the bot templates and the BotsSpawnService object with its spawn point
// (parent of a level's bots, and where the G key drops a bot: a little above the floor, off the middle).
namespace engine::scene {
class World;
}

namespace game::Bots {

class BotsSpawnService;

class BotsSceneBuilder {
public:
    static BotsSpawnService& Build(engine::scene::World& world);
};

} // namespace game::Bots
