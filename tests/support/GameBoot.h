#pragma once
// The real game in a TestWorld: GameStartup with the shipped assets (the settings, the sound table, the
// font), the project scope from ProjectInstaller, the game states, and -- after StepToLevelGameState --
// the scene "Main" with its scope built from the installers.
//
//   tests::support::TestWorld tw(tests::support::GameBoot::WorldOptions());
//   tests::support::GameBoot game(tw);
//   ASSERT_TRUE(game.StepToLevelGameState());
//   auto& money = game.SceneScope().Resolve<MoneyService>();
//
// Link test_support_game (it brings every game area with game_Installers).
#include "game/Infrastructure/Installers/GameStartup.h"
#include "tests/support/TestWorld.h"

namespace tests::support {

class GameBoot {
public:
    // TestWorld options for a booted game: no container of the fixture's own (the game makes "Project").
    static TestWorldOptions WorldOptions();
    // The assets of this source tree and what its build generated.
    static game::Infrastructure::GamePaths ShippedAssets();

    // Starts the game at once (a failing asset fails the test). `tw` must have been made with WorldOptions().
    explicit GameBoot(TestWorld& tw, game::Infrastructure::GamePaths paths = ShippedAssets());

    bool Started() const { return _startup != nullptr; }
    game::Infrastructure::GameStartup& Startup() { return *_startup; }
    engine::di::Scope& ProjectScope() { return _startup->ProjectScope(); }
    // The scene scope "Main" (fails the test before "Main" has loaded).
    engine::di::Scope& SceneScope();

    bool InLevelGameState();
    // Steps until the game state machine is in LevelGameState (about 31 frames at 60 fps).
    bool StepToLevelGameState(int maxFrames = 120);

private:
    TestWorld& _tw;
    game::Infrastructure::GameStartup* _startup = nullptr;
};

} // namespace tests::support
