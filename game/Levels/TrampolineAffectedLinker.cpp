/*
 * Attaches trampoline receivers to the cars. Initialize links the player and the bots that already
 * exist, then subscribes for later spawns; both paths go through the same Link functions. Each
 * Link checks for an existing receiver first, so linking a car twice adds nothing.
 */
#include "game/Levels/TrampolineAffectedLinker.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Levels/BotTrampolineAffected.h"
#include "game/Levels/PlayerTrampolineAffected.h"
#include "game/PlayerLogic/Player.h"

namespace game::Levels {

TrampolineAffectedLinker::TrampolineAffectedLinker(game::PlayerLogic::Player& player,
                                                   game::Bots::BotsSpawnService& botsSpawnService)
    : _player(player), _botsSpawnService(botsSpawnService) {}

void TrampolineAffectedLinker::Initialize() {
    Link(_player);
    for (game::Bots::Bot* bot : _botsSpawnService.SpawnedBots())
        Link(*bot);
    _spawned = _botsSpawnService.Spawned.Subscribe([](game::Bots::Bot* bot) {
        if (bot)
            Link(*bot);
    });
}

void TrampolineAffectedLinker::Link(game::PlayerLogic::Player& player) {
    engine::physics::Rigidbody* sphere = player.Rigidbody();
    if (!sphere || sphere->GetComponent<PlayerTrampolineAffected>())
        return;
    // The component goes on the sphere's object because a trampoline looks for the receiver on the
    // collider that touched it.
    sphere->GetGameObject().AddComponent<PlayerTrampolineAffected>().Init(player);
}

void TrampolineAffectedLinker::Link(game::Bots::Bot& bot) {
    if (bot.GetComponent<BotTrampolineAffected>())
        return;
    bot.GetGameObject().AddComponent<BotTrampolineAffected>().Init(bot);
}

} // namespace game::Levels
