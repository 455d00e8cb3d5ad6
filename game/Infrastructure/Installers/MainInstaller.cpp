#include "game/Infrastructure/Installers/MainInstaller.h"

#include "engine/di/Scope.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/tween/TweenManager.h"
#include "game/Core/GameSettings.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Grid/GridGenerator.h"
#include "game/Sound/AudioPlayer.h"
#include "game/Sound/AudioSourcesContainer.h"
#include "game/Sound/SoundsContainer.h"

namespace game::Infrastructure::Installers {

// Rows in the order of the composition table; the ones still to come are listed where they belong.
void MainInstaller::InstallBindings(engine::di::Scope& scope, const SceneContext& context) {
    // SoundSwitcher: given instance, with interfaces (player-data listener)
    scope.Bind<game::Sound::AudioPlayer>()
        .AsEager()
        .WithArgs<game::Sound::SoundsContainer, game::Sound::AudioSourcesContainer,
                  engine::tween::TweenManager>();
    // MissilesBoosterTrackService: eager single, with interfaces (player-data listener)
    // AnalyticsService: eager single, with interfaces (initialise; level-start and level-finish listener)
    // RateUsService: eager single, with interfaces (level-finish listener)
    // AdsService: eager single, with interfaces (tick, dispose; player-data listener)
    // SessionPlayersNameViewController: given instance, with interfaces
    // missile factory: Missile from MissileSpawnContext, made by MissileSpawner through MissileIFactory
    // SkinUI: given instance (the template of a shop entry)
    // CameraPlacementService: single, with interfaces (the five camera containers; level-prepared listener)
    // CameraUnitsTrackService: eager single, with interfaces (initialise, tick; level-prepared, level-finish)
    // ScoreBoardView: given instance
    // ScoreBoardViewUI: given instance (the template of a board row)
    // ScoreController: single, with interfaces (initialise; level-prepared and level-finish listener)
    // SessionPlayerNameView: given instance (the template of a name tag)
    // CameraContainer: given instance (the origin camera container)
    // CameraController: single, with interfaces (initialise, dispose)
    if (auto* grid = context.Require<game::Grid::GridGenerator>())
        scope.BindInstance(*grid);
    scope.Bind<game::Core::GridTriggerComposer>()
        .WithArgs<game::Core::GameSettings, engine::rx::FrameScheduler>();
}

} // namespace game::Infrastructure::Installers
