#pragma once
// Puts the trampoline receivers on the cars: PlayerTrampolineAffected on the object of the player's
// physics sphere when the scope starts, BotTrampolineAffected on the root of every bot as it is
// spawned. (The receivers belong to the trampolines' area; the car builders stay unaware of it.)
#include "engine/di/Lifecycle.h"
#include "engine/rx/Disposable.h"

namespace game::Bots {
class Bot;
class BotsSpawnService;
} // namespace game::Bots
namespace game::PlayerLogic {
class Player;
}

namespace game::Levels {

class TrampolineAffectedLinker : public engine::di::IInitializable {
public:
    TrampolineAffectedLinker(game::PlayerLogic::Player& player,
                             game::Bots::BotsSpawnService& botsSpawnService);
    void Initialize() override;

    static void Link(game::PlayerLogic::Player& player);
    static void Link(game::Bots::Bot& bot);

private:
    game::PlayerLogic::Player& _player;
    game::Bots::BotsSpawnService& _botsSpawnService;
    engine::rx::Disposable _spawned;
};

} // namespace game::Levels
