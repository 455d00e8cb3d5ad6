#include "game/Infrastructure/Installers/AllBotsInstaller.h"

#include "engine/core/Random.h"
#include "engine/di/Scope.h"
#include "engine/scene/World.h"
#include "game/Bots/BotIFactory.h"
#include "game/Bots/BotsController.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Customization/Services/BotSkinsApplyService.h"
#include "game/Customization/SkinsContainer.h"
#include "game/Infrastructure/Installers/BotInstaller.h"

namespace game::Infrastructure::Installers {

using namespace game::Bots;

// Rows in the order of the composition table; the ones still to come are listed where they belong.
void AllBotsInstaller::InstallBindings(engine::di::Scope& scope, const SceneContext& context) {
    using game::Customization::SkinsContainer;
    BotsSpawnService* spawnService = context.Require<BotsSpawnService>();
    // the catalogue is found among the world's systems (GameStartup loads it); the player's installer
    // may have given it to the scope already
    SkinsContainer* skins = context.Roots().empty()
                                ? nullptr
                                : context.Roots().front()->GetWorld().Systems().Get<SkinsContainer>();
    if (skins && !scope.CanResolve<SkinsContainer>())
        scope.BindInstance(*skins);
    if (skins && spawnService)
        scope.Bind<game::Customization::BotSkinsApplyService>()
            .AsEager()
            .WithArgs<BotsSpawnService, SkinsContainer, engine::scene::World, engine::Random>()
            .WithInterfaces<game::Levels::ILevelPreparedListener>();
    // BotsNameContainer: the asset, loaded at start-up with the other assets and given to the project
    // scope (GameStartup), so every bot scope below finds it
    scope.Bind<BotFactory, BotIFactory>().FromFactory([](engine::di::Resolver& r) {
        return std::make_unique<BotIFactory>(r, &BotInstaller::InstallBindings);
    });
    if (spawnService) {
        scope.BindInstance(*spawnService);
        scope.Bind<BotsController>()
            .WithArgs<BotsSpawnService>()
            .WithInterfaces<engine::di::IInitializable, engine::di::ITickable>();
    }
}

} // namespace game::Infrastructure::Installers
