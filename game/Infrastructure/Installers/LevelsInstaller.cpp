#include "game/Infrastructure/Installers/LevelsInstaller.h"

#include "engine/di/Scope.h"

namespace game::Infrastructure::Installers {

// Rows in the order of the composition table; the ones still to come are listed where they belong.
void LevelsInstaller::InstallBindings(engine::di::Scope& scope, const SceneContext& context) {
    // LevelDifficultyController: single, with interfaces (player-data, level-prepared, level-start,
    // level-finish) LevelFinishTrackService: single, with interfaces (initialise, tick, dispose)
    // LevelStartDispatcher: eager single (all level-start listeners)
    // LevelFinishDispatcher: eager single (all level-finish listeners)
    // LevelPrepareDispatcher: eager single (all level-prepared listeners)
    // GridDataContainer: given instance
    // LevelsContainer: given instance (asset)
    // LevelEnvironmentPreparationService: eager single, with interfaces (initialise; level-finish listener)
    // LevelsController: eager single, with interfaces (initialise, dispose; player-data listener)
    (void)scope;
    (void)context;
}

} // namespace game::Infrastructure::Installers
