/*
 * Registers the services that prepare a level, start it, notice its end and move on to the next.
 * The services are linked by listener interfaces: a service names an interface in its row, and the
 * dispatcher for that event receives the list of those who did. The preparation service takes the
 * prepare and start dispatchers, while the levels controller takes the preparation service and the
 * finish dispatcher. Rows name their arguments by type, so a row may ask for a service that is
 * bound further down.
 */
#include "game/Infrastructure/Installers/LevelsInstaller.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Random.h"
#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "engine/ui/NoticeBoard.h"
#include "game/Bots/BotsController.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/CameraLogic/CameraContainer.h"
#include "game/Core/GameSettings.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/ISaveDataService.h"
#include "game/Levels/ILevelStarter.h"
#include "game/Levels/IPickedMoneyListener.h"
#include "game/Levels/LevelDifficultyController.h"
#include "game/Levels/LevelEnvironmentPreparationService.h"
#include "game/Levels/LevelFinishDispatcher.h"
#include "game/Levels/LevelFinishTrackService.h"
#include "game/Levels/LevelPrepareDispatcher.h"
#include "game/Levels/LevelStartDispatcher.h"
#include "game/Levels/LevelsContainer.h"
#include "game/Levels/LevelsController.h"
#include "game/Levels/PlayerFallTrackService.h"
#include "game/Levels/TrampolineAffectedLinker.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerMissileLauncherController.h"
#include "game/Sound/AudioPlayer.h"
#include "game/UI/CameraPlacementService.h"

namespace game::Infrastructure::Installers {

using namespace game::Levels;
using engine::di::All;
using engine::di::IDisposable;
using engine::di::IInitializable;
using engine::di::ITickable;
using engine::di::Resolver;
using game::Core::GameSettings;
using game::Core::GridTriggerComposer;

// Rows in the order of the composition table. The stage needs the scene's arena, its player's car and
// its bots; a scene without them (tools) gets none of these rows.
void LevelsInstaller::InstallBindings(engine::di::Scope& scope, const SceneContext& context) {
    auto* gridData = context.Require<game::Grid::GridDataContainer>();
    LevelsContainer* levels = nullptr;
    // The catalogue belongs to the start-up code, which puts it among the world's systems; the
    // world is reached through the first root object. The emptiness check matters because front()
    // on an empty list is undefined.
    if (!context.Roots().empty())
        levels = context.Roots().front()->GetWorld().Systems().Get<LevelsContainer>();
    if (!levels)
        engine::log::Error("Scene {0} has no LevelsContainer asset: the level rows are skipped",
                           context.SceneName());
    // All four must be present or no row is added, so the scope never holds half of the level
    // services. The player and the spawn service are only looked up here, not bound: other
    // installers must put them into the scope, as AllBotsInstaller does for the spawn service.
    if (!gridData || !levels || !context.Find<game::PlayerLogic::Player>() ||
        !context.Find<game::Bots::BotsSpawnService>())
        return;

    // Listens to all three level events and also receives the saved record, so the dispatchers
    // below each have it in their list.
    scope.Bind<LevelDifficultyController>()
        .WithArgs<GridTriggerComposer, GameSettings, ISaveDataService, ISaveDataContainer,
                  game::Bots::BotsSpawnService, engine::rx::FrameScheduler>()
        .WithInterfaces<IPlayerDataInitializeListener, ILevelPreparedListener, ILevelStartListener,
                        ILevelFinishedListener>();
    // Takes LevelsController and LevelsContainer, whose rows come later; keep both when changing
    // this one.
    scope.Bind<LevelFinishTrackService>()
        .WithArgs<game::Bots::BotsController, PlayerFallTrackService, LevelsController, LevelsContainer,
                  GridTriggerComposer, game::Sound::AudioPlayer, engine::rx::FrameScheduler,
                  engine::input::Input>()
        .WithInterfaces<IInitializable, ITickable, IDisposable>();
    // Listeners can come from other installers too: BotSkinsApplyService, bound with the bots, is
    // in the prepared list. To add a listener, name the interface in its own row; the dispatcher
    // rows stay as they are.
    scope.Bind<LevelStartDispatcher>().AsEager().WithArgs<All<ILevelStartListener>>();
    scope.Bind<LevelFinishDispatcher>().AsEager().WithArgs<All<ILevelFinishedListener>>();
    scope.Bind<LevelPrepareDispatcher>().AsEager().WithArgs<All<ILevelPreparedListener>>();
    // The grid and the catalogue are bound as existing instances, since the scene and the start-up
    // code already hold them. The factory below resolves both.
    scope.BindInstance(*gridData);
    scope.BindInstance(*levels);
    // This service is in the finished list, so it must not ask for LevelFinishDispatcher itself:
    // each would then need the other to be built first. LevelsController can take both because it
    // is not in that list.
    scope.Bind<LevelEnvironmentPreparationService>()
        .AsEager()
        .FromFactory([](Resolver& r) {
            // A factory is used instead of WithArgs because the constructor takes one struct, and
            // some members are not plain services: the camera is fetched out of its container and
            // the resolver itself is passed on. The order of the values must match the fields of
            // Services. IPickedMoneyListener is optional and is looked up with TryResolve, so a
            // scene without one still gets the service.
            return std::make_unique<LevelEnvironmentPreparationService>(
                LevelEnvironmentPreparationService::Services{
                    r.Resolve<LevelsContainer>(), r.Resolve<game::Grid::GridDataContainer>(),
                    r.Resolve<game::Bots::BotsSpawnService>(), r.Resolve<GridTriggerComposer>(),
                    r.Resolve<game::PlayerLogic::Player>(), r.Resolve<GameSettings>(),
                    r.Resolve<LevelPrepareDispatcher>(), r.Resolve<LevelStartDispatcher>(),
                    r.Resolve<game::PlayerLogic::PlayerMissileLauncherController>(),
                    r.Resolve<game::CameraLogic::CameraContainer>().Camera(),
                    r.Resolve<game::Sound::AudioPlayer>(), r.Resolve<engine::rx::FrameScheduler>(),
                    r.Resolve<engine::async::RoutineScheduler>(), r.Resolve<engine::Random>(), r,
                    r.TryResolve<IPickedMoneyListener>()});
        })
        .WithInterfaces<IInitializable, ILevelFinishedListener, game::Levels::ILevelStarter>();
    // No other row here takes this service as an argument; it is reached through IInitializable.
    scope.Bind<TrampolineAffectedLinker>()
        .AsEager()
        .WithArgs<game::PlayerLogic::Player, game::Bots::BotsSpawnService>()
        .WithInterfaces<IInitializable>();
    // Joins the two halves of the cycle, preparing a level and reporting its finish, and receives
    // the saved record through IPlayerDataInitializeListener. Changes to that record go through
    // ISaveDataService, while ISaveDataContainer gives read access only.
    scope.Bind<LevelsController>()
        .AsEager()
        .WithArgs<LevelEnvironmentPreparationService, LevelFinishDispatcher, ISaveDataService,
                  ISaveDataContainer, engine::rx::FrameScheduler, engine::ui::NoticeBoard>()
        .WithInterfaces<IInitializable, IDisposable, IPlayerDataInitializeListener>();
}

} // namespace game::Infrastructure::Installers
