#include "game/Infrastructure/Installers/AllBotsInstaller.h"

#include "engine/di/Scope.h"

namespace game::Infrastructure::Installers {

// Rows in the order of the composition table; the ones still to come are listed where they belong.
void AllBotsInstaller::InstallBindings(engine::di::Scope& scope, const SceneContext& context) {
    // BotSkinsApplyService: eager single, with interfaces (level-prepared listener)
    // BotsNameContainer: given instance (asset)
    // bot factory: Bot from BotSpawnContext, made by BotFactory through BotIFactory (bot scopes:
    // BotInstaller) BotsSpawnService: given instance, the one found in the scene BotsController: single, with
    // interfaces (initialise, tick)
    (void)scope;
    (void)context;
}

} // namespace game::Infrastructure::Installers
