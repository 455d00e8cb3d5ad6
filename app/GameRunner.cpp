/*
 * Starts the game on an engine that already runs its systems, and can hold it in bots-only mode.
 * StartGame comes first, because KeepBotsOnly needs the GameStartup it returns for the settings
 * and the asset path.
 */
#include "app/GameRunner.h"

#include "engine/assets/FileWatcher.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/PlayerLogic/ArenaDevOverlay.h"

#include <cstdlib>
#include <ostream>

namespace app {

namespace {

// A variable that is set but empty counts as unset, so the built-in folder is used.
std::filesystem::path FolderFrom(const char* variable, const char* builtIn) {
    const char* value = std::getenv(variable);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path(builtIn);
}

} // namespace

// On failure the reason goes to both the log and err, and the result is null, which AppRunner
// turns into exit code 1.
game::Infrastructure::GameStartup*
StartGame(engine::runtime::Engine& engine, std::ostream& err,
          const std::function<void(game::Core::GameSettings&)>& adjustSettings) {
    game::Infrastructure::GamePaths paths{FolderFrom("HEXDERBY_ASSETS", HD_ASSETS_SOURCE_DIR),
                                          FolderFrom("HEXDERBY_BUILT_ASSETS", HD_ASSETS_BUILD_DIR)};
    std::string error;
    if (auto* startup = game::Infrastructure::GameStartup::Start(engine, paths, error, adjustSettings)) {
        game::PlayerLogic::ArenaDevOverlay::Attach(engine); // F1: tiles and the car (developer builds)
        return startup;
    }
    engine::log::Error("The game cannot start: {0}", error);
    err << "hexderby: " << error << "\n";
    return nullptr;
}

void KeepBotsOnly(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup) {
    game::Core::GameSettings& settings = startup.Settings();
    // Set at once, then again whenever GameSettings.json changes on disk.
    settings.TestOnlyBotMode = true;
    // the watch lives as long as the engine's file watcher; the settings outlive every poll of it
    engine.Files().Watch(startup.Paths().assets / "GameSettings.json",
                         [&settings](const std::filesystem::path&) { settings.TestOnlyBotMode = true; });
}

} // namespace app
