#include "game/Infrastructure/Installers/GameStartup.h"

#include "game/Missiles/MissileTemplates.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/Customization/SkinTemplates.h"
#include "game/Infrastructure/Curtain.h"
#include "game/Infrastructure/GameSettingsReloader.h"
#include "game/Infrastructure/Installers/BootScene.h"
#include "game/Infrastructure/Installers/MainScene.h"
#include "game/Infrastructure/Installers/ProjectInstaller.h"

namespace game::Infrastructure {

GameStartup* GameStartup::Start(engine::runtime::Engine& engine, const GamePaths& paths, std::string& error,
                                const std::function<void(game::Core::GameSettings&)>& adjust) {
    auto holder = std::make_unique<GameStartup>(engine, paths);
    if (!holder->LoadAssets(error))
        return nullptr;
    if (adjust)
        adjust(holder->_settings);
    // Owned by the application from here: registered before the project scope, so the scope (and
    // everything in it that refers to the settings and the sound table) is disposed first.
    auto shared = std::make_shared<std::unique_ptr<GameStartup>>(std::move(holder));
    GameStartup& startup = **shared;
    engine.App().AddShutdown("game start-up", [shared] { shared->reset(); });
    startup.Boot();
    return &startup;
}

GameStartup::GameStartup(engine::runtime::Engine& engine, GamePaths paths)
    : _engine(engine), _paths(std::move(paths)) {}

GameStartup::~GameStartup() = default;

bool GameStartup::LoadAssets(std::string& error) {
    const auto settingsPath = _paths.assets / "GameSettings.json";
    if (auto problem = game::Core::GameSettings::LoadFromFile(settingsPath.string(), _settings)) {
        error = *problem;
        return false;
    }
    // the player's car tuning; the car's builder finds it among the world's systems
    if (auto problem = game::Vehicle::VehicleBehaviourSettings::LoadFromFile(
            (_paths.assets / "VehicleBehaviourSettings.json").string(), _vehicleSettings)) {
        error = *problem;
        return false;
    }
    _engine.World().Systems().Set(&_vehicleSettings);
    _engine.World().Systems().Set(&_adNetwork);
    _analytics.folder = _engine.Options().saveDir;
    _analytics.gameClock = _engine.IsHeadless();
    _engine.World().Systems().Set(&_analytics);
    // the levels catalogue, checked against the bot templates; the level installer finds it among the
    // world's systems
    if (auto problem = game::Levels::LevelsContainer::LoadFromFile(
            _paths.assets / "LevelsContainer.json", _levels,
            game::Levels::LevelsContainer::BotTemplateNames(),
            game::Levels::LevelsContainer::ShippedObjectRules())) {
        error = *problem;
        return false;
    }
    _engine.World().Systems().Set(&_levels);
    // the body and wheel catalogue, checked against the item templates; the player's and the bots'
    // installers find it among the world's systems
    if (auto problem = game::Customization::SkinsContainer::LoadFromFile(
            _paths.assets / "SkinsContainer.json", _skins,
            {game::Customization::SkinTemplates::BodyNames(),
             game::Customization::SkinTemplates::WheelNames()})) {
        error = *problem;
        return false;
    }
    game::Customization::SkinTemplates::Register(_engine.World().Templates());
    _engine.World().Systems().Set(&_skins);
    // the shop cards' pictures, drawn once from the models (a headless run draws none)
    if (!_engine.IsHeadless() && _skinIcons.Build(_engine.World(), _engine.Renderer().Backend(), _skins)) {
        engine::log::Info("Shop icons: {0} drawn in {1:.1f} ms", _skinIcons.IconCount(),
                          _skinIcons.BuildMilliseconds());
        _skinIconsDrawn = true;
    }
    if (auto problem = game::Sound::SoundsContainer::LoadFromFile(_paths.assets / "SoundsContainer.json",
                                                                  _paths.builtAssets, _sounds)) {
        error = *problem;
        return false;
    }
    // the missile and its effects are templates of the whole run; the effects table names the effects
    game::Missiles::MissileTemplates::Register(_engine.World().Templates());
    if (auto problem = game::Core::FxContainer::LoadFromFile(
            _paths.assets / "FxContainer.json", game::Missiles::MissileTemplates::EffectNames(), _effects)) {
        error = *problem;
        return false;
    }
    if (auto problem = game::Bots::BotsNameContainer::LoadFromFile(
            (_paths.assets / "BotsNameContainer.json").string(), _botsNames)) {
        error = *problem;
        return false;
    }
    // the finish board's roulette sectors; the scene's composition hands them to the board's builder
    if (auto problem = game::UI::RouletteModifierValuesDictionary::LoadFromFile(
            (_paths.assets / "RouletteModifierValues.json").string(), _rouletteValues)) {
        error = *problem;
        return false;
    }
    _engine.World().Systems().Set(&_rouletteValues);
    const auto font = _paths.builtAssets / FontFile;
    if (!_engine.Ui().LoadDefaultFont(font.string())) {
        error = font.string() + ": expected the UI font (a TrueType file)";
        return false;
    }
    _settingsReloader =
        std::make_unique<GameSettingsReloader>(_engine.Files(), _settings, settingsPath.string());
    return true;
}

void GameStartup::Boot() {
    BootScene::Objects boot = BootScene::Build(_engine.World(), _engine.Tweens());
    _curtain = &boot.curtain;
    _audioSources = &boot.audioSources;

    _projectScope = &_engine.CreateRootScope("Project");
    Installers::ProjectInstaller::InstallBindings(
        *_projectScope,
        Installers::ProjectContext{_settings,
                                   _sounds,
                                   *_audioSources,
                                   *_curtain,
                                   _effects,
                                   {int(_skins.Skins().size()), int(_skins.Wheels().size())}});
    _projectScope->BindInstance(_botsNames);
    if (_skinIconsDrawn)
        _projectScope->BindInstance(_skinIcons); // the shop's cards take their pictures from it
    _mainScene = std::make_unique<MainScene>(_engine.Scenes(), *_projectScope);

    _firstFrameLog = _engine.Scheduler().Timer(0, [] { engine::log::Info("First frame of the game loop"); });
    _stateLog = GameStateMachine().Changed().Subscribe(
        [](const std::string& state) { engine::log::Info("Game state: {0}", state); });
    engine::log::Info("Starting the game: project scope built");
    _projectScope->Initialize(); // EntryPoint: LoadPlayerDataGameState -> LoadLevelState
}

engine::di::Scope* GameStartup::SceneScope() const {
    return _mainScene ? _mainScene->SceneScope() : nullptr;
}

StateMachineLogic::StateMachine<StateMachineLogic::IGameState>& GameStartup::GameStateMachine() {
    return _projectScope->Resolve<StateMachineLogic::StateMachine<StateMachineLogic::IGameState>>();
}

} // namespace game::Infrastructure
