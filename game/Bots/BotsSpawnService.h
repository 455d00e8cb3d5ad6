#pragma once
// Creates bots through the bot factory and keeps the list of living bots in spawn order.
//   SpawnBot(data, pos, rot)  a level's bot: under the spawn point, turned to `rot` over 1 s through the
//                             physics engine;
//   SpawnBot(context)         any bot from a context;
//   DespawnBot(bot)           exits its driving machine, drops it from the list, emits DeSpawned, destroys
//   it.
// Development key: G spawns a bot at the spawn point that starts driving at once.
#include "engine/core/Math.h"
#include "engine/di/IInjectable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Bots/BotFactory.h"
#include "game/Bots/BotSpawnContext.h"
#include "game/Bots/BotStaticData.h"

#include <string>
#include <vector>

namespace engine::scene {
class Transform;
}

namespace game::Bots {

class Bot;

class BotsSpawnService : public engine::scene::Component, public engine::di::IInjectable {
public:
    static constexpr float SpawnTurnTime = 1.0f; // s of the spawn rotation tween

    // Scene data.
    void Setup(engine::scene::Transform& spawnPoint, std::string botPrefab);

    void Init(BotFactory& botFactory) { _botFactory = &botFactory; }
    void Inject(engine::di::Resolver& resolver) override;

    Bot* SpawnBot(const BotStaticData& botStaticData, const engine::Vec3& spawnPos,
                  const engine::Quat& rotation);
    Bot* SpawnBot(const BotSpawnContext& botSpawnContext);
    void DespawnBot(Bot& bot);

    // The living bots in spawn order (a fresh list).
    std::vector<Bot*> SpawnedBots() const;
    size_t SpawnedCount() const;

    engine::rx::Subject<Bot*> Spawned;
    engine::rx::Subject<Bot*> DeSpawned;

    engine::scene::Transform* SpawnPoint() const { return _spawnPoint; }
    const std::string& BotPrefab() const { return _botPrefab; }

    // The G key: a bot from the debug template at the spawn point, driving at once.
    Bot* SpawnDebugBot();
    void Update() override;

private:
    Bot* Create(const BotSpawnContext& context);
    void Register(Bot& bot); // appends to SpawnedBots and emits Spawned

    engine::scene::Transform* _spawnPoint = nullptr; // a child of this component's object
    std::string _botPrefab;
    BotFactory* _botFactory = nullptr; // a service of the scene scope, which is disposed after this
    std::vector<engine::scene::Handle<Bot>> _spawnedBots;
};

} // namespace game::Bots
