#include "game/Infrastructure/Installers/AllBotsInstaller.h"

#include "engine/di/Scope.h"
#include "game/Bots/BotIFactory.h"
#include "game/Bots/BotsController.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Infrastructure/Installers/BotInstaller.h"

namespace game::Infrastructure::Installers {

using namespace game::Bots;

// Rows in the order of the composition table; the ones still to come are listed where they belong.
void AllBotsInstaller::InstallBindings(engine::di::Scope& scope, const SceneContext& context) {
    // BotSkinsApplyService: eager single, with interfaces (level-prepared listener) -- with the skins
    // BotsNameContainer: the asset, loaded at start-up with the other assets and given to the project
    // scope (GameStartup), so every bot scope below finds it
    scope.Bind<BotFactory, BotIFactory>().FromFactory([](engine::di::Resolver& r) {
        return std::make_unique<BotIFactory>(r, &BotInstaller::InstallBindings);
    });
    if (BotsSpawnService* spawnService = context.Require<BotsSpawnService>()) {
        scope.BindInstance(*spawnService);
        scope.Bind<BotsController>()
            .WithArgs<BotsSpawnService>()
            .WithInterfaces<engine::di::IInitializable, engine::di::ITickable>();
    }
}

} // namespace game::Infrastructure::Installers
