#pragma once
// The game on top of the runner's Engine: loads the data assets, builds the project scope and starts the
// game states (game::Infrastructure::GameStartup). The asset folders are the build's unless the
// HEXDERBY_ASSETS / HEXDERBY_BUILT_ASSETS environment variables name others (installed copies, tests).
#include <functional>
#include <iosfwd>

namespace game::Core {
class GameSettings;
}
namespace game::Infrastructure {
class GameStartup;
}

namespace engine::runtime {
class Engine;
}

namespace app {

// The started game (owned by the engine's application). nullptr when an asset does not load: the message
// (file, field, what was expected) has gone to `err` and the log, and the process should exit with
// status 1.
game::Infrastructure::GameStartup*
StartGame(engine::runtime::Engine& engine, std::ostream& err,
          const std::function<void(game::Core::GameSettings&)>& adjustSettings = {});

// --bots-only: GameSettings.TestOnlyBotMode on now and again after every reload of the settings file while
// the game runs (a watch of the same file registered after the settings' own, so it runs after it).
void KeepBotsOnly(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup);

} // namespace app
