#pragma once
// A headless world with the bots' part of the scene "Main": the arena (optional), the tile composer, the
// bot templates, a BotsSpawnService with its spawn point, and the scene scope built by AllBotsInstaller
// (bot factory, BotsController; with `dressBots` also the shipped body catalogue and BotSkinsApplyService,
// which DressBots runs as a level preparation does). Shared by the bots' tests, the integration test and
// bench/bots.
#include "engine/di/Scope.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotMovementController.h"
#include "game/Bots/BotMovementSensors.h"
#include "game/Bots/BotStateMachine.h"
#include "game/Bots/BotTemplates.h"
#include "game/Bots/BotsController.h"
#include "game/Bots/BotsNameContainer.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Core/GameSettings.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Customization/Services/BotSkinsApplyService.h"
#include "game/Customization/SkinTemplates.h"
#include "game/Customization/SkinsContainer.h"
#include "game/Grid/ArenaBuilder.h"
#include "game/Infrastructure/Installers/AllBotsInstaller.h"
#include "game/Infrastructure/StateMachineLogic/BotMovementState.h"
#include "game/Infrastructure/StateMachineLogic/BotStartMovementState.h"
#include "game/Utils/Layers.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#ifndef HD_REPO_DIR
#define HD_REPO_DIR "."
#endif

#include <memory>
#include <optional>
#include <string>

namespace tests::bots {

struct BotsTestWorldOptions {
    bool arena = true;
    game::Grid::ArenaLayout layout = {}; // the shipped layout unless an experiment changes it
    uint64_t seed = 12345;
    std::string settingsJson; // GameSettings text; empty: the record's defaults
    bool dressBots = false;   // load the shipped SkinsContainer so that DressBots can put bodies on bots
};

class BotsTestWorld {
public:
    explicit BotsTestWorld(BotsTestWorldOptions options = {})
        : names({"Nova", "Blaze", "Turbo"}), tw(MakeOptions(options)) {
        if (!options.settingsJson.empty()) {
            auto error =
                game::Core::GameSettings::LoadFromText(options.settingsJson, "test settings", settings);
            if (error)
                ADD_FAILURE() << *error;
        }
        auto& root = tw.Container();
        root.BindInstance(settings);
        root.BindInstance(names);
        game::Utils::ApplyLayerMatrix(tw.Engine().Physics());
        game::Bots::BotTemplates::Register(tw.World().Templates());
        if (options.dressBots) {
            auto error = game::Customization::SkinsContainer::LoadFromFile(
                std::string(HD_REPO_DIR) + "/assets/SkinsContainer.json", skins,
                {game::Customization::SkinTemplates::BodyNames(),
                 game::Customization::SkinTemplates::WheelNames()});
            if (error)
                ADD_FAILURE() << *error;
            game::Customization::SkinTemplates::Register(tw.World().Templates());
            tw.World().Systems().Set(&skins);
        }
        if (options.arena)
            arena = game::Grid::ArenaBuilder::Build(tw.World(), options.layout);
        scene = &root.CreateChild("Main");
        scene->Bind<game::Core::GridTriggerComposer>()
            .WithArgs<game::Core::GameSettings, engine::rx::FrameScheduler>();
        auto& holder = tw.World().CreateObject("Bots");
        auto& spawnPoint = tw.World().CreateObject("BotsSpawnPoint", &holder.GetTransform());
        spawnPoint.GetTransform().SetPosition({0, 0.6f, 0});
        spawn = &holder.AddComponent<game::Bots::BotsSpawnService>();
        spawn->Setup(spawnPoint.GetTransform(), game::Bots::BotTemplates::RandomLook);
        game::Infrastructure::Installers::SceneContext context("Main", {&holder});
        game::Infrastructure::Installers::AllBotsInstaller::InstallBindings(*scene, context);
        scene->Build();
        scene->InjectGameObject(holder);
        scene->Initialize();
        controller = &scene->Resolve<game::Bots::BotsController>();
        composer = &scene->Resolve<game::Core::GridTriggerComposer>();
    }

    static tests::support::TestWorldOptions MakeOptions(const BotsTestWorldOptions& o) {
        tests::support::TestWorldOptions t;
        t.seed = o.seed;
        return t;
    }

    // A bot at `position` facing `yaw` degrees; with `drive` its machine starts at once.
    game::Bots::Bot* Spawn(const engine::Vec3& position, float yaw = 0, bool drive = false,
                           const std::string& look = "BotRacer") {
        game::Bots::Bot* bot = spawn->SpawnBot(
            game::Bots::BotSpawnContext{look, position, nullptr, engine::math::Euler(0, yaw, 0)});
        if (bot && drive)
            bot->StateMachine()
                ->ChangeState<game::Infrastructure::StateMachineLogic::BotStartMovementState>();
        return bot;
    }

    static game::Infrastructure::StateMachineLogic::BotMovementState* MovementState(game::Bots::Bot& bot) {
        return bot.StateMachine()->GetState<game::Infrastructure::StateMachineLogic::BotMovementState>();
    }

    engine::physics::PhysicsWorld& Physics() { return tw.Engine().Physics(); }

    // Dresses every spawned bot in a random bot body, as the level-prepared notification does.
    void DressBots() { scene->Resolve<game::Customization::BotSkinsApplyService>().OnLevelPrepared({}); }

    // A static slab of floor (the floor layer, as a tile's solid part) with its top at y = 0.
    engine::scene::GameObject& AddFloor(const engine::Vec3& centre, const engine::Vec3& size) {
        auto& go = tw.World().CreateObject("TestFloor");
        go.SetLayer(game::Utils::Layers::Floor);
        go.GetTransform().SetPosition(centre - engine::Vec3(0, size.y * 0.5f, 0));
        go.AddComponent<engine::physics::BoxCollider>().SetSize(size);
        return go;
    }

    // Declared before the world: the scopes that refer to them end first.
    game::Core::GameSettings settings;
    game::Bots::BotsNameContainer names;
    game::Customization::SkinsContainer skins;
    tests::support::TestWorld tw;
    game::Grid::Arena arena;
    engine::di::Scope* scene = nullptr;
    game::Bots::BotsSpawnService* spawn = nullptr;
    game::Bots::BotsController* controller = nullptr;
    game::Core::GridTriggerComposer* composer = nullptr;
};

} // namespace tests::bots
