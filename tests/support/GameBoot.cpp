/*
 * Starts the game on the caller's TestWorld and steps that world until the level state is current.
 * A failed start is recorded as a test failure without throwing, and _startup stays null, so
 * Started and InLevelGameState then return false.
 */
#include "tests/support/GameBoot.h"

#include "game/Infrastructure/States/LevelGameState.h"

#include <gtest/gtest.h>

namespace tests::support {

TestWorldOptions GameBoot::WorldOptions() {
    TestWorldOptions o;
    o.withContainer = false;
    return o;
}

game::Infrastructure::GamePaths GameBoot::ShippedAssets() {
    return {HD_ASSETS_SOURCE_DIR, HD_ASSETS_BUILD_DIR};
}

GameBoot::GameBoot(TestWorld& tw, game::Infrastructure::GamePaths paths) : _tw(tw) {
    std::string error;
    _startup = game::Infrastructure::GameStartup::Start(tw.Engine(), paths, error);
    if (!_startup)
        ADD_FAILURE() << "the game did not start: " << error;
}

engine::di::Scope& GameBoot::SceneScope() {
    engine::di::Scope* scene = _startup ? _startup->SceneScope() : nullptr;
    if (!scene) {
        ADD_FAILURE() << "the scene \"Main\" has not loaded yet (StepToLevelGameState first)";
        // A reference has to be returned, so the project scope stands in once the failure is
        // recorded.
        return ProjectScope();
    }
    return *scene;
}

bool GameBoot::InLevelGameState() {
    using game::Infrastructure::States::LevelGameState;
    // dynamic_cast gives null for a null pointer too, so having no current state counts as false.
    return _startup && dynamic_cast<LevelGameState*>(_startup->GameStateMachine().Current()) != nullptr;
}

bool GameBoot::StepToLevelGameState(int maxFrames) {
    return _tw.StepUntil([this] { return InLevelGameState(); }, maxFrames);
}

} // namespace tests::support
