#pragma once
// The game's start-up on a running Engine, in this order:
//   1. the data assets: assets/GameSettings.json (re-read when the file changes),
//      assets/SoundsContainer.json with its clips, assets/FxContainer.json (checked against the effect
//      templates, registered here with the missile's) and the UI font; an asset that does not load stops the
//      start with a message naming the file, the field and what was expected;
//   2. the boot scene: the curtain (visible, blocking input) and the audio sources;
//   3. the project scope "Project" from ProjectInstaller;
//   4. the scene "Main" registered, its scope built from its installers when it loads (MainScene);
//   5. the project scope's Initialize: LevelGameState listens for focus and quit, then EntryPoint enters
//      LoadPlayerDataGameState -> LoadLevelState, which loads "Main" 500 ms later behind the curtain.
// Everything here is owned by the Engine's application and goes at its shutdown, the scopes first.
#include "engine/rx/Disposable.h"
#include "game/Bots/BotsNameContainer.h"
#include "game/Core/FxContainer.h"
#include "game/Core/GameSettings.h"
#include "game/Customization/SkinIcons.h"
#include "game/Customization/SkinsContainer.h"
#include "game/Infrastructure/StateMachineLogic/StateMachine.h"
#include "game/Integrations/AdNetworkChoice.h"
#include "game/Integrations/AnalyticsChoice.h"
#include "game/Levels/LevelsContainer.h"
#include "game/Sound/SoundsContainer.h"
#include "game/UI/RouletteModifierValues.h"
#include "game/Vehicle/VehicleBehaviourSettings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine::runtime {
class Engine;
}
namespace engine::di {
class Scope;
}
namespace game::Sound {
class AudioSourcesContainer;
}

namespace game::Infrastructure {

class Curtain;
class GameSettingsReloader;
class MainScene;

struct GamePaths {
    std::filesystem::path assets;      // the data assets (GameSettings.json, SoundsContainer.json)
    std::filesystem::path builtAssets; // what the build generates (sounds/, fonts/)
};

class GameStartup {
public:
    // Steps 1 to 5. nullptr, with `error` set, when an asset does not load (nothing of the game is left
    // running then).
    // `adjust` may change the settings once they are read, before anything uses them (--stage).
    static GameStartup* Start(engine::runtime::Engine& engine, const GamePaths& paths, std::string& error,
                              const std::function<void(game::Core::GameSettings&)>& adjust = {});

    GameStartup(engine::runtime::Engine& engine, GamePaths paths);
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    game::Core::GameSettings& Settings() { return _settings; }
    game::Sound::SoundsContainer& Sounds() { return _sounds; }
    game::Core::FxContainer& Effects() { return _effects; }
    Curtain& GetCurtain() { return *_curtain; }
    game::Sound::AudioSourcesContainer& AudioSources() { return *_audioSources; }
    engine::di::Scope& ProjectScope() { return *_projectScope; }
    engine::di::Scope* SceneScope() const; // once "Main" has been built
    StateMachineLogic::StateMachine<StateMachineLogic::IGameState>& GameStateMachine();
    const GamePaths& Paths() const { return _paths; }
    // The ad network the scene's ads facade is built with (among the world's systems); set it before the
    // scene "Main" loads.
    game::Integrations::AdNetworkChoice& AdNetwork() { return _adNetwork; }
    // Where the analytics events go (the same way: set it before the scene loads).
    game::Integrations::AnalyticsChoice& Analytics() { return _analytics; }

    static constexpr const char* FontFile = "fonts/DejaVuSans-Bold.ttf"; // under builtAssets

private:
    bool LoadAssets(std::string& error);
    void Boot();

    engine::runtime::Engine& _engine;
    GamePaths _paths;
    game::Core::GameSettings _settings;
    game::Sound::SoundsContainer _sounds;
    game::UI::RouletteModifierValuesDictionary _rouletteValues;
    game::Core::FxContainer _effects;
    game::Bots::BotsNameContainer _botsNames; // given to the project scope: the bot scopes find it there
    game::Levels::LevelsContainer _levels;
    game::Customization::SkinsContainer _skins;
    game::Customization::SkinIcons _skinIcons; // the shop cards' pictures (none headless)
    bool _skinIconsDrawn = false;
    game::Vehicle::VehicleBehaviourSettings _vehicleSettings;
    game::Integrations::AdNetworkChoice _adNetwork;
    game::Integrations::AnalyticsChoice _analytics;
    std::unique_ptr<GameSettingsReloader> _settingsReloader;
    std::unique_ptr<MainScene> _mainScene;
    Curtain* _curtain = nullptr;                                 // boot scene object, kept through loads
    game::Sound::AudioSourcesContainer* _audioSources = nullptr; // the same
    engine::di::Scope* _projectScope = nullptr;                  // the engine's root scope, kept for the run
    // log lines the start-up benchmark waits for: "First frame of the game loop", "Game state: ..."
    engine::rx::Disposable _firstFrameLog;
    engine::rx::Disposable _stateLog;
};

} // namespace game::Infrastructure
