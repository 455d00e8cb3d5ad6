#pragma once
// Dresses every bot in a random bot body each time a level is prepared. The bot template's placeholder
// body goes; the new body keeps its own wheel models, and each gets a wheel collider copied from the bot's
// built-in one (front-left, front-right, back-left, back-right, matched to the body's wheel models in
// depth-first order). The copy takes every setting of the built-in collider, our spring, damper and tyre
// stiffness included, since the bots are tuned with them, and its suspension top: the new collider sits
// on the wheel holder (which does not spin) with its top where the built-in one's is, so a dressed bot
// drives exactly as the template does. The built-in colliders and their visual wheels are switched off.
// Bodies on bots are repainted in one of the catalogue's opponent colours.
#include "game/Levels/ILevelPreparedListener.h"

namespace engine {
class Random;
}
namespace engine::scene {
class World;
}
namespace game::Bots {
class Bot;
class BotsSpawnService;
} // namespace game::Bots

namespace game::Customization {

class SkinsContainer;

class BotSkinsApplyService : public game::Levels::ILevelPreparedListener {
public:
    BotSkinsApplyService(game::Bots::BotsSpawnService& botsSpawnService, const SkinsContainer& skinsContainer,
                         engine::scene::World& world, engine::Random& random);
    BotSkinsApplyService(const BotSkinsApplyService&) = delete;
    BotSkinsApplyService& operator=(const BotSkinsApplyService&) = delete;

    void OnLevelPrepared(const game::Infrastructure::LevelData& levelData) override;
    // One bot, as the level preparation's dressing does it; false (with an error line) when it cannot.
    bool Dress(game::Bots::Bot& bot);

private:
    game::Bots::BotsSpawnService& _botsSpawnService;
    const SkinsContainer& _skinsContainer;
    engine::scene::World& _world;
    engine::Random& _random;
};

} // namespace game::Customization
