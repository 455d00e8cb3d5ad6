/*
 * Fills the scene scope with the ads, audio, missile, camera, score and grid services, choosing
 * rows by what the loaded scene contains. Scene objects are looked up in the context at once,
 * while services are only described here, by argument types or a factory, and are created after
 * the installers have run. A row may therefore take a type bound further down or by another
 * installer; what the row order does fix is the order of the listener arrays. The origin camera
 * holder, the player's car and the bots spawn service together decide which camera and score rows
 * exist.
 */
#include "game/Infrastructure/Installers/MainInstaller.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "game/Bots/BotsController.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/CameraLogic/CameraContainer.h"
#include "game/CameraLogic/CameraController.h"
#include "game/CameraLogic/CameraRigBuilder.h"
#include "game/CameraLogic/CameraUnitsTrackService.h"
#include "game/Core/GameSettings.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Grid/GridGenerator.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/ISaveDataService.h"
#include "game/Integrations/AdNetworkChoice.h"
#include "game/Integrations/AdsService.h"
#include "game/Integrations/NoAdNetwork.h"
#include "game/Integrations/TestAdCard.h"
#include "game/Integrations/TestAdNetwork.h"
#include "game/Levels/PlayerFallTrackService.h"
#include "game/Missiles/MissileIFactory.h"
#include "game/PlayerLogic/Player.h"
#include "game/ScoreLogic/ScoreController.h"
#include "game/ScoreLogic/SessionPlayersNameViewController.h"
#include "game/Sound/AudioPlayer.h"
#include "game/Sound/AudioSourcesContainer.h"
#include "game/Sound/SoundsContainer.h"
#include "game/UI/CameraPlacementService.h"
#include "game/UI/MissileRewardPopUp.h"
#include "game/UI/MissilesBoosterTrackService.h"
#include "game/UI/PopUpService.h"
#include "game/UI/SoundSwitcher.h"

namespace game::Infrastructure::Installers {

namespace {

// The facade on the network the command line chose (the test network by default); the test network
// shows its ads on the scene's test ad card. Not ticked: every network report already arrives on the
// main thread.
void BindAds(engine::di::Scope& scope, const SceneContext& context) {
    using namespace game::Integrations;
    AdNetworkKind kind = AdNetworkKind::Test;
    // The choice hangs on the world, which is reached through the first root object. Without roots
    // there is no way to it, and front() on an empty vector is undefined, so kind stays at Test.
    if (!context.Roots().empty())
        if (auto* choice = context.Roots().front()->GetWorld().Systems().Get<AdNetworkChoice>())
            kind = choice->kind;
    TestAdCard* card = kind == AdNetworkKind::Test ? context.Require<TestAdCard>() : nullptr;
    // kind and card are captured by value because the factory runs after this function has
    // returned, when its locals are gone.
    scope.Bind<AdsService>()
        .AsEager()
        .FromFactory([kind, card](engine::di::Resolver& r) {
            auto& scheduler = r.Resolve<engine::rx::FrameScheduler>();
            std::unique_ptr<IAdNetwork> network;
            if (kind == AdNetworkKind::Test)
                network = std::make_unique<TestAdNetwork>(scheduler, card);
            else
                network = std::make_unique<NoAdNetwork>();
            engine::log::Info("Ads: the {0} ad network", network->Name());
            return std::make_unique<AdsService>(
                std::move(network), r.Resolve<engine::platform::Application>().GetReachability(), scheduler);
        })
        .WithInterfaces<IPlayerDataInitializeListener, engine::di::IDisposable>();
}

} // namespace

// Rows in the order of the composition table; the ones still to come are listed where they belong.
void MainInstaller::InstallBindings(engine::di::Scope& scope, const SceneContext& context) {
    // The result is tested even after Require, so a scene without the switcher loses this row
    // alone. As a player-data listener it ends up in the array PlayerInstaller hands to
    // PlayerDataUpdateLinker.
    if (auto* soundSwitcher = context.Require<game::UI::SoundSwitcher>())
        scope.BindInstance(*soundSwitcher).WithInterfaces<IPlayerDataInitializeListener>();
    scope.Bind<game::Sound::AudioPlayer>()
        .AsEager()
        .WithArgs<game::Sound::SoundsContainer, game::Sound::AudioSourcesContainer,
                  engine::tween::TweenManager>();
    // The service exists only along with its pop-up. PopUpService is bound later, by
    // PopUpsInstaller; the factory can still resolve it because eager services are created when
    // the scope is built, after the last installer.
    if (context.Find<game::UI::MissileRewardPopUp>())
        scope.Bind<game::UI::MissilesBoosterTrackService>()
            .AsEager()
            .FromFactory([](engine::di::Resolver& r) {
                return std::make_unique<game::UI::MissilesBoosterTrackService>(
                    r.Resolve<game::UI::PopUpService>(),
                    r.Resolve<game::Infrastructure::ISaveDataContainer>(),
                    r.Resolve<game::Infrastructure::ISaveDataService>(),
                    r.Resolve<engine::rx::FrameScheduler>());
            })
            .WithInterfaces<IPlayerDataInitializeListener>();
    // AnalyticsService and RateUsService: bound by PopUpsInstaller, after the score and the money
    BindAds(scope, context);
    if (auto* names = context.Find<game::ScoreLogic::SessionPlayersNameViewController>())
        scope.BindInstance(*names);
    scope.Bind<game::Missiles::MissileSpawner, game::Missiles::MissileIFactory>().FromFactory(
        [](engine::di::Resolver& r) { return std::make_unique<game::Missiles::MissileIFactory>(r); });
    // SkinUI: given instance (the template of a shop entry)
    // the scene's camera holders, by name (CameraRigBuilder)
    auto container = [&context](const char* name) -> game::CameraLogic::CameraContainer* {
        // The first holder with a matching object name wins. The lambda holds context by
        // reference, which lasts only as long as the install run, so no factory may capture it.
        for (auto* c : context.FindAll<game::CameraLogic::CameraContainer>())
            if (c->GetGameObject().Name() == name)
                return c;
        engine::log::Error("Scene {0} has no camera container {1}", context.SceneName(), name);
        return nullptr;
    };
    using Rig = game::CameraLogic::CameraRigBuilder;
    auto* origin = container(Rig::OriginName);
    // Needs the origin holder, a car and a bots spawn service together. With the holder but no
    // car, for instance, the camera controller is still bound below, while the placement, tracking
    // and score rows are left out.
    const bool withCars =
        origin && context.Find<game::PlayerLogic::Player>() && context.Find<game::Bots::BotsSpawnService>();
    if (withCars) {
        // The four lookups come before the test so that each absent holder gets its own error
        // line. If only the trails holder is missing, one error names it and the placement service
        // is not bound, but tracking and score still are.
        auto* game = container(Rig::GameName);
        auto* menu = container(Rig::MenuName);
        auto* skins = container(Rig::ShopSkinsName);
        auto* trails = container(Rig::ShopTrailsName);
        if (game && menu && skins && trails)
            scope.Bind<game::UI::CameraPlacementService>()
                .FromFactory([=](engine::di::Resolver& r) {
                    return std::make_unique<game::UI::CameraPlacementService>(
                        game::UI::CameraPlacementService::Containers{*origin, *game, *menu, *skins, *trails},
                        r.Resolve<game::PlayerLogic::Player>(),
                        r.Resolve<game::CameraLogic::CameraController>(),
                        r.Resolve<engine::tween::TweenManager>());
                })
                .WithInterfaces<game::Levels::ILevelPreparedListener>();
        // Standing after the placement service puts this one behind it among the level-prepared
        // listeners. CameraController is bound further down under the condition that origin
        // exists, which withCars already implies, so the argument can be resolved.
        scope.Bind<game::CameraLogic::CameraUnitsTrackService>()
            .AsEager()
            .WithArgs<game::Levels::PlayerFallTrackService, game::Bots::BotsController,
                      game::CameraLogic::CameraController, game::PlayerLogic::Player,
                      game::Core::GameSettings, engine::Random, engine::input::Input>()
            .WithInterfaces<engine::di::IInitializable, engine::di::ITickable,
                            game::Levels::ILevelPreparedListener, game::Levels::ILevelFinishedListener>();
    }
    // ScoreBoardView: given instance
    // ScoreBoardViewUI: given instance (the template of a board row)
    if (withCars)
        scope.Bind<game::ScoreLogic::ScoreController>()
            .WithArgs<game::Bots::BotsSpawnService, game::PlayerLogic::Player,
                      game::Levels::PlayerFallTrackService>()
            .WithInterfaces<engine::di::IInitializable, game::Levels::ILevelPreparedListener,
                            game::Levels::ILevelFinishedListener, game::Levels::IPickedMoneyListener>();
    // SessionPlayerNameView: given instance (the template of a name tag)
    if (origin) {
        // Of the scene's named holders only the origin one is bound, so CameraContainer resolves
        // to it. CameraController takes it as an argument, and PlayerInstaller reads the missile
        // launcher controller's camera from it, passing null when no holder is bound.
        scope.BindInstance(*origin);
        scope.Bind<game::CameraLogic::CameraController>()
            .WithArgs<game::CameraLogic::CameraContainer, game::Core::GameSettings,
                      engine::rx::FrameScheduler, engine::async::RoutineScheduler, engine::Time>()
            .WithInterfaces<engine::di::IInitializable, engine::di::IDisposable>();
    }
    if (auto* grid = context.Require<game::Grid::GridGenerator>())
        scope.BindInstance(*grid);
    scope.Bind<game::Core::GridTriggerComposer>()
        .WithArgs<game::Core::GameSettings, engine::rx::FrameScheduler>();
}

} // namespace game::Infrastructure::Installers
