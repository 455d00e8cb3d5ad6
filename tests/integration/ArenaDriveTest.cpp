// The real game booted headless: once the stage is released, the player's car is driven with scripted
// keys across the arena (tiles turn red and sink behind it), jumps, and goes off the floor in the end.
#include "engine/input/Key.h"
#include "engine/physics/Rigidbody.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridPart.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerController.h"
#include "tests/support/GameBoot.h"

#include <gtest/gtest.h>

using engine::input::Key;
using game::Grid::GridPart;

TEST(ArenaDriveTest, DrivesAcrossTheArenaLeavesSinkingTilesAndFallsOff) {
    tests::support::TestWorld tw(tests::support::GameBoot::WorldOptions());
    tests::support::GameBoot game(tw);
    ASSERT_TRUE(game.StepToLevelGameState());
    auto& player = game.SceneScope().Resolve<game::PlayerLogic::Player>();
    auto& controller = game.SceneScope().Resolve<game::PlayerLogic::PlayerController>();
    // the level flow releases the car after its start countdown; while that flow is still being built
    // the test releases the car itself the way the level start does
    if (!tw.StepUntil([&] { return controller.IsInputAllowed; }, 60 * 10)) {
        controller.IsInputAllowed = true;
        game.SceneScope().Resolve<game::Core::GridTriggerComposer>().ToggleTriggers(true);
        player.Rigidbody()->SetIsKinematic(false);
    }
    auto* data = tw.World().FindObjectOfType<game::Grid::GridDataContainer>();
    ASSERT_NE(data, nullptr);

    engine::Vec3 start = player.Rigidbody()->Position();
    float farthest = 0;
    bool jumped = false, fell = false;
    size_t mostRed = 0, mostSunk = 0;
    for (int frame = 0; frame < 60 * 25 && !fell; ++frame) {
        // a slalom: right for 1 s, straight for 1 s, left for 1 s, straight for 1 s; a jump every 3 s
        int phase = (frame / 60) % 4;
        if (frame % 60 == 0) {
            tw.Input().ReleaseKey(Key::RightArrow);
            tw.Input().ReleaseKey(Key::LeftArrow);
            if (phase == 0)
                tw.Input().PressKey(Key::RightArrow);
            if (phase == 2)
                tw.Input().PressKey(Key::LeftArrow);
        }
        if (frame % 180 == 90)
            tw.Input().PressKey(Key::Space);
        if (frame % 180 == 92)
            tw.Input().ReleaseKey(Key::Space);
        tw.Step();
        jumped = jumped || controller.IsJumping;
        engine::Vec3 p = player.Rigidbody()->Position();
        farthest = std::max(farthest, engine::math::Distance({p.x, 0, p.z}, {start.x, 0, start.z}));
        fell = p.y < -0.7f;
        size_t red = 0, sunk = 0;
        for (GridPart* tile : data->GridParts()) {
            red += tile->CurrentColor() == GridPart::Red ? 1 : 0;
            sunk += tile->Rigidbody()->Position().y < -1.9f ? 1 : 0;
        }
        mostRed = std::max(mostRed, red);
        mostSunk = std::max(mostSunk, sunk);
    }
    EXPECT_TRUE(jumped);
    EXPECT_GT(farthest, 8.0f) << "the car drove across the arena";
    EXPECT_GE(mostRed, 5u) << "tiles turned red behind the car";
    EXPECT_GE(mostSunk, 3u) << "and sank";
    EXPECT_TRUE(fell) << "in 25 s of slalom the car ends up off the floor";
}
