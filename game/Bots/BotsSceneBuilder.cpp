/*
 * Registers the bot templates, builds a holder object with a child that marks the spawn point, and
 * gives the service on the holder that point and a default template.
 */
#include "game/Bots/BotsSceneBuilder.h"

#include "engine/scene/World.h"
#include "game/Bots/BotTemplates.h"
#include "game/Bots/BotsDevOverlay.h"
#include "game/Bots/BotsSpawnService.h"

namespace game::Bots {

BotsSpawnService& BotsSceneBuilder::Build(engine::scene::World& world) {
    BotTemplates::Register(world.Templates());
    auto& holder = world.CreateObject("BotsSpawnService");
    auto& spawnPoint = world.CreateObject("BotsSpawnPoint", &holder.GetTransform());
    spawnPoint.GetTransform().SetPosition({0, 0.8f, 3.0f});
    auto& service = holder.AddComponent<BotsSpawnService>();
    // The service keeps a pointer to this transform, not a copy of the position.
    service.Setup(spawnPoint.GetTransform(), BotTemplates::RandomLook);
    BotsDevOverlay::Attach(world); // F1: the bots' probes and manoeuvres (developer builds with a window)
    return service;
}

} // namespace game::Bots
