/*
 * Puts the player's car, its input, control and missile launching into one small world that a test
 * can step frame by frame. The base fixture makes the world, arena and car; the constructor then
 * adds settings and camera, registers the services in the world's container and starts it. After
 * that a test feeds touches and keys to the world's input, steps it, and reads the outcome from
 * the services or the car's sphere. The raw pointers only refer to objects owned by the world or
 * the container, so they must not be used after the fixture is gone.
 */
#pragma once
// The player's car with its services wired as the scene's installer wires them, on a small arena, with
// the shipped settings (the steering curve and jump modifiers live there) and a main camera behind the car.
#include "engine/render/Camera.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Core/GameSettings.h"
#include "game/Missiles/MissileIFactory.h"
#include "game/Missiles/MissileLauncher.h"
#include "game/Missiles/MissileTemplates.h"
#include "game/PlayerLogic/InputService.h"
#include "game/PlayerLogic/PlayerController.h"
#include "game/PlayerLogic/PlayerMissileLauncherController.h"
#include "tests/game/Vehicle/CarFixture.h"

namespace playertest {

using namespace game::PlayerLogic;

// A load failure is recorded without stopping the test. The problem text is dereferenced only when
// the check fails, because the message part of the macro is not evaluated otherwise.
inline void LoadShippedGameSettings(game::Core::GameSettings& s) {
    auto problem =
        game::Core::GameSettings::LoadFromFile(std::string(HD_ASSETS_SOURCE_DIR) + "/GameSettings.json", s);
    EXPECT_FALSE(problem) << *problem;
}

struct PlayerFixture : cartest::CarFixture {
    game::Core::GameSettings gameSettings;
    engine::scene::GameObject* camera = nullptr;
    InputService* input = nullptr;
    PlayerController* controller = nullptr;
    game::PlayerLogic::PlayerMissileLauncherController* launcher = nullptr;

    // The default arena suits tests that stay near the start; those that need a run-up pass a
    // larger size.
    explicit PlayerFixture(int columns = 8, int rows = 8)
        : CarFixture(cartest::ShippedSettings(), columns, rows) {
        // Comes before the container is started, so services built from these settings find the
        // shipped values and not the defaults.
        LoadShippedGameSettings(gameSettings);
        camera = &tw.World().CreateObject("Main Camera");
        camera->GetTransform().SetPosition({0, 6, -6});
        camera->AddComponent<engine::render::Camera>();
        auto& c = tw.Container();
        c.BindInstance(gameSettings);
        c.BindInstance(*player);
        // no bots and no camera holder: the missile controller finds nobody to fire at
        c.BindInstance(tw.World().CreateObject("Bots").AddComponent<game::Bots::BotsSpawnService>());
        c.Bind<game::Missiles::MissileSpawner, game::Missiles::MissileIFactory>().FromFactory(
            [](engine::di::Resolver& r) { return std::make_unique<game::Missiles::MissileIFactory>(r); });
        // This factory asks for the launcher that is bound only further down. That works because
        // factories run when something is resolved, not when they are registered, so the bindings
        // must all be in place before Initialize().
        c.Bind<game::PlayerLogic::PlayerMissileLauncherController>().AsEager().FromFactory(
            [this](engine::di::Resolver& r) {
                return std::make_unique<game::PlayerLogic::PlayerMissileLauncherController>(
                    r.Resolve<game::Bots::BotsSpawnService>(), *player,
                    r.Resolve<game::Missiles::MissileLauncher>(), r.Resolve<game::Core::GameSettings>(),
                    nullptr, r.Resolve<engine::Random>(), r.Resolve<engine::rx::FrameScheduler>());
            });
        c.Bind<game::Missiles::MissileLauncher>().FromFactory([](engine::di::Resolver& r) {
            return std::make_unique<game::Missiles::MissileLauncher>(
                r.Resolve<game::Missiles::MissileSpawner>(), game::Missiles::MissileTemplates::MissileName,
                r.Resolve<game::Core::GameSettings>());
        });
        // Also bound as tickable, so stepping the world updates the input and a test never has to
        // call the service itself.
        c.Bind<InputService>()
            .WithArgs<game::Core::GameSettings, engine::input::Input, engine::Time,
                      engine::rx::FrameScheduler, engine::scene::World>()
            .WithInterfaces<engine::di::ITickable>();
        c.Bind<PlayerController>()
            .WithArgs<InputService, Player, game::Core::GameSettings,
                      game::PlayerLogic::PlayerMissileLauncherController, engine::rx::FrameScheduler,
                      engine::Time, engine::scene::World>()
            .WithInterfaces<engine::di::ITickable, engine::di::ILateTickable>();
        // Must follow the last binding and precede the injection and the lookups below.
        c.Initialize();
        // The car was created by the base fixture and not by the container, so its components get
        // their dependencies only through this call. The player's controller and score record come
        // from it.
        c.InjectGameObject(player->GetGameObject());
        input = &c.Resolve<InputService>();
        controller = &c.Resolve<PlayerController>();
        launcher = &c.Resolve<game::PlayerLogic::PlayerMissileLauncherController>();
    }
    // Looks along the car's heading turned by `degrees` (positive: to the car's right).
    void AimCamera(float degrees) {
        // The yaw is relative to the car's heading at the time of the call. The camera neither
        // moves nor follows later turns, so aim again after the car has turned.
        camera->GetTransform().SetRotation(engine::math::Euler(30, Yaw() + degrees, 0));
    }
};

} // namespace playertest
