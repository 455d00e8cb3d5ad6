#include "game/Infrastructure/Installers/PlayerInstaller.h"

#include "engine/di/Scope.h"
#include "game/Infrastructure/PlayerDataUpdateLinker.h"

namespace game::Infrastructure::Installers {

using engine::di::All;
using engine::di::IInitializable;

// Rows in the order of the composition table; the ones still to come are listed where they belong.
void PlayerInstaller::InstallBindings(engine::di::Scope& scope, const SceneContext& context) {
    // PlayerCollisionTrackService: eager single, with interfaces (initialise)
    // MoneyView: given instance
    // MoneyService: single, with interfaces (player-data and level-finish listener)
    // SkinApplyService: single
    // SkinsContainer: given instance (asset)
    // SkinUiViewController: given instance, with interfaces (player-data listener)
    // PlayerFallTrackService: single, with interfaces (dispose)
    // The scene's player-data listeners, in registration order (the project scope registers none, so the
    // parents' part of the array is empty).
    scope.Bind<PlayerDataUpdateLinker>()
        .WithArgs<PlayerDataUpdateDispatcher, All<IPlayerDataInitializeListener>>()
        .WithInterfaces<IInitializable>();
    // PlayerMissilesPlacesReApplyService: single
    // PlayerMissileLauncherController: eager single
    // MissileLauncher: single, with the given missile template
    // Player: given instance
    // InputService: single, with interfaces (tick)
    // PlayerController: single, with interfaces (tick, late tick)
    (void)context;
}

} // namespace game::Infrastructure::Installers
