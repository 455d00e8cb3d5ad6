/*
 * Makes bots through an injected factory and tracks them by handle, so one destroyed elsewhere
 * stops being counted without telling the service. Both SpawnBot overloads pass through Create and
 * then Register, which announces the bot. The factory must be set before spawning: without it a
 * spawn logs an error and returns null.
 */
#include "game/Bots/BotsSpawnService.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/physics/BodyTweens.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotStateMachine.h"

#include <algorithm>

namespace game::Bots {

using namespace engine;

void BotsSpawnService::Setup(scene::Transform& spawnPoint, std::string botPrefab) {
    _spawnPoint = &spawnPoint;
    _botPrefab = std::move(botPrefab);
}

void BotsSpawnService::Inject(di::Resolver& resolver) {
    Init(resolver.Resolve<BotFactory>());
}

Bot* BotsSpawnService::Create(const BotSpawnContext& context) {
    if (!_botFactory) {
        log::Error("BotsSpawnService has no bot factory: {0} is not spawned", context.Prefab);
        return nullptr;
    }
    return _botFactory->Create(context);
}

void BotsSpawnService::Register(Bot& bot) {
    // Dead handles are swept out only here, so some can linger between spawns. SpawnedBots and
    // SpawnedCount therefore test each handle themselves.
    std::erase_if(_spawnedBots, [](const auto& h) { return !h.IsAlive(); }); // destroyed by someone else
    _spawnedBots.emplace_back(bot);
    Spawned.OnNext(&bot);
}

Bot* BotsSpawnService::SpawnBot(const BotStaticData& botStaticData, const Vec3& spawnPos,
                                const Quat& rotation) {
    Bot* bot = Create(BotSpawnContext{botStaticData.BotPrefab, spawnPos, _spawnPoint, rotation});
    if (!bot)
        return nullptr;
    // The turn is requested before Register, so Spawned subscribers run after it. Without a tween
    // manager or a body the turn is skipped and the bot is still registered.
    if (auto* tweens = GetWorld().Systems().Get<tween::TweenManager>())
        if (auto* body = bot->Rigidbody())
            physics::BodyTweens::DoRotate(*tweens, *body, math::EulerAngles(rotation), SpawnTurnTime);
    Register(*bot);
    return bot;
}

Bot* BotsSpawnService::SpawnBot(const BotSpawnContext& botSpawnContext) {
    Bot* bot = Create(botSpawnContext);
    if (bot)
        Register(*bot);
    return bot;
}

void BotsSpawnService::DespawnBot(Bot& bot) {
    if (bot.HasScope())
        if (BotStateMachine* machine = bot.StateMachine())
            machine->Exit();
    scene::Handle<Bot> handle(bot);
    // The bot leaves the list before DeSpawned is emitted, so a subscriber reading SpawnedCount no
    // longer counts it. Destruction comes last, and only if the object is not already destroyed.
    std::erase(_spawnedBots, handle);
    DeSpawned.OnNext(&bot);
    if (!bot.GetGameObject().IsDestroyed())
        GetWorld().Destroy(bot.GetGameObject());
}

std::vector<Bot*> BotsSpawnService::SpawnedBots() const {
    std::vector<Bot*> out;
    out.reserve(_spawnedBots.size());
    for (const auto& handle : _spawnedBots)
        if (Bot* bot = handle.Get())
            out.push_back(bot);
    return out;
}

size_t BotsSpawnService::SpawnedCount() const {
    return size_t(
        std::count_if(_spawnedBots.begin(), _spawnedBots.end(), [](const auto& h) { return h.IsAlive(); }));
}

Bot* BotsSpawnService::SpawnDebugBot() {
    Vec3 at = _spawnPoint ? _spawnPoint->Position() : GetTransform().Position();
    // Passes null where a level's bot gets the spawn point as its parent. Before Setup, the
    // service's own position is used.
    Bot* bot = SpawnBot(BotSpawnContext{_botPrefab, at, nullptr, math::Identity()});
    // no level release will start a bot made with the development key: it drives at once
    if (bot && bot->StateMachine())
        bot->StateMachine()->StartDriving();
    return bot;
}

void BotsSpawnService::Update() {
    auto* input = GetWorld().Systems().Get<input::Input>();
    if (input && input->GetKeyDown(input::Key::G))
        SpawnDebugBot();
}

} // namespace game::Bots
