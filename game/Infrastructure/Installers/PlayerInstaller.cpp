#include "game/Infrastructure/Installers/PlayerInstaller.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/CameraLogic/CameraContainer.h"
#include "game/Core/GameSettings.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Customization/Services/SavedSkinStandIn.h"
#include "game/Customization/Services/SkinApplyService.h"
#include "game/Customization/Shop/SkinUiViewController.h"
#include "game/Customization/SkinsContainer.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/ISaveDataService.h"
#include "game/Infrastructure/PlayerDataUpdateLinker.h"
#include "game/Levels/ILevelFinishedListener.h"
#include "game/Levels/PlayerFallTrackService.h"
#include "game/Missiles/MissileLauncher.h"
#include "game/Missiles/MissileTemplates.h"
#include "game/PlayerLogic/InputService.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerCollisionTrackService.h"
#include "game/PlayerLogic/PlayerController.h"
#include "game/PlayerLogic/PlayerMissileLauncherController.h"
#include "game/PlayerLogic/PlayerMissilesPlacesReApplyService.h"
#include "game/ScoreLogic/MoneyService.h"
#include "game/ScoreLogic/MoneyView.h"
#include "game/ScoreLogic/ScoreController.h"
#include "game/Sound/AudioPlayer.h"

namespace game::Infrastructure::Installers {

using engine::di::All;
using engine::di::IInitializable;

// Rows in the order of the composition table; the ones still to come are listed where they belong.
void PlayerInstaller::InstallBindings(engine::di::Scope& scope, const SceneContext& context) {
    using namespace game::PlayerLogic;
    using game::Core::GameSettings;
    using game::Missiles::MissileLauncher;
    using game::PlayerLogic::PlayerMissileLauncherController;
    // the player's rows need the scene's car; a scene without one (bots-only tools) gets none of them
    Player* player = context.Find<Player>();
    if (player)
        scope.Bind<PlayerCollisionTrackService>()
            .AsEager()
            .WithArgs<Player>()
            .WithInterfaces<IInitializable>();
    // the money label is optional (a scene without the menu); the service needs the score controller
    auto* moneyView = context.Find<game::ScoreLogic::MoneyView>();
    if (moneyView)
        scope.BindInstance(*moneyView);
    if (player)
        scope.Bind<game::ScoreLogic::MoneyService>()
            .FromFactory([moneyView](engine::di::Resolver& r) {
                return std::make_unique<game::ScoreLogic::MoneyService>(
                    r.Resolve<game::ScoreLogic::ScoreController>(), r.Resolve<ISaveDataService>(),
                    r.Resolve<ISaveDataContainer>(), moneyView);
            })
            .WithInterfaces<IPlayerDataInitializeListener, game::Levels::ILevelFinishedListener>();
    using game::Customization::SkinsContainer;
    SkinsContainer* skins = context.Roots().empty()
                                ? nullptr
                                : context.Roots().front()->GetWorld().Systems().Get<SkinsContainer>();
    if (player && !skins)
        engine::log::Error("Scene {0} has no SkinsContainer asset: the player's car keeps its template body",
                           context.SceneName());
    const bool dressed = player && skins;
    if (dressed)
        scope.Bind<game::Customization::SkinApplyService>()
            .WithArgs<Player, SkinsContainer, PlayerMissilesPlacesReApplyService, engine::scene::World>();
    if (skins && !scope.CanResolve<SkinsContainer>()) // the bots' installer may have given it already
        scope.BindInstance(*skins);
    // SkinUiViewController: given instance, with interfaces (player-data listener): the shop puts the saved
    // body and wheels on the car. A scene without the shop's screen gets the stand-in that does only that.
    if (auto* shop = context.Find<game::Customization::SkinUiViewController>(); shop && dressed)
        scope.BindInstance(*shop).WithInterfaces<IPlayerDataInitializeListener>();
    else if (dressed)
        scope.Bind<game::Customization::SavedSkinStandIn>()
            .FromFactory([](engine::di::Resolver& r) {
                return std::make_unique<game::Customization::SavedSkinStandIn>(
                    r.Resolve<game::Customization::SkinApplyService>(), r.Resolve<SkinsContainer>(),
                    &r.Resolve<engine::scene::World>());
            })
            .WithInterfaces<IPlayerDataInitializeListener>();
    if (player)
        scope.Bind<game::Levels::PlayerFallTrackService>()
            .WithArgs<Player, engine::rx::FrameScheduler, game::Sound::AudioPlayer>()
            .WithInterfaces<engine::di::IDisposable>();
    // The scene's player-data listeners, in registration order (the project scope registers none, so the
    // parents' part of the array is empty).
    scope.Bind<PlayerDataUpdateLinker>()
        .WithArgs<PlayerDataUpdateDispatcher, All<IPlayerDataInitializeListener>>()
        .WithInterfaces<IInitializable, engine::di::IDisposable>();
    if (!player)
        return;
    scope.Bind<PlayerMissilesPlacesReApplyService>().FromFactory([](engine::di::Resolver& r) {
        return std::make_unique<PlayerMissilesPlacesReApplyService>(r.Resolve<Player>(),
                                                                    &r.Resolve<MissileLauncher>());
    });
    // the game camera: the one in the scene's camera holder (MainInstaller binds it)
    scope.Bind<PlayerMissileLauncherController>().AsEager().FromFactory([](engine::di::Resolver& r) {
        auto* holder = r.TryResolve<game::CameraLogic::CameraContainer>();
        return std::make_unique<PlayerMissileLauncherController>(
            r.Resolve<game::Bots::BotsSpawnService>(), r.Resolve<Player>(), r.Resolve<MissileLauncher>(),
            r.Resolve<GameSettings>(), holder ? holder->Camera() : nullptr, r.Resolve<engine::Random>(),
            r.Resolve<engine::rx::FrameScheduler>());
    });
    scope.Bind<MissileLauncher>().FromFactory([](engine::di::Resolver& r) {
        return std::make_unique<MissileLauncher>(r.Resolve<game::Missiles::MissileSpawner>(),
                                                 game::Missiles::MissileTemplates::MissileName,
                                                 r.Resolve<GameSettings>());
    });
    scope.BindInstance(*player);
    scope.Bind<InputService>()
        .WithArgs<GameSettings, engine::input::Input, engine::Time, engine::rx::FrameScheduler,
                  engine::scene::World>()
        .WithInterfaces<engine::di::ITickable>();
    scope.Bind<PlayerController>()
        .WithArgs<InputService, Player, GameSettings, PlayerMissileLauncherController,
                  engine::rx::FrameScheduler, engine::Time, engine::scene::World>()
        .WithInterfaces<engine::di::ITickable, engine::di::ILateTickable>();
}

} // namespace game::Infrastructure::Installers
