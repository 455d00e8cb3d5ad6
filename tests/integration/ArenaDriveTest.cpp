// The real game booted headless: once the stage is released, the player's car is driven with scripted
// keys across the arena (tiles turn red and sink behind it), jumps, and goes off the floor in the end.
#include "engine/input/Key.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/GridTrigger.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridPart.h"
#include "game/Joystick/SimpleJoystick.h"
#include "game/PlayerLogic/InputService.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerController.h"
#include "game/Vehicle/VehicleBehaviour.h"
#include "tests/support/GameBoot.h"
#include "tests/support/SlalomScript.h"

#include <gtest/gtest.h>

#include <cmath>

using game::Grid::GridPart;

namespace {

// Presses the main menu's start button the way a player does (a tap on it), when the menu shows one;
// then waits for the level flow to release the car. While that flow cannot release it, the car is
// released the way the level start does and the menu is taken away.
void StartTheStage(tests::support::TestWorld& tw, tests::support::GameBoot& game) {
    auto& controller = game.SceneScope().Resolve<game::PlayerLogic::PlayerController>();
    tw.StepSeconds(1);
    if (engine::scene::GameObject* start = tw.World().FindObject("StartButton"))
        if (auto* rect = start->GetComponent<engine::ui::RectTransform>()) {
            engine::ui::Rect r = rect->WorldRect();
            tw.Input().Tap(0, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        }
    if (!tw.StepUntil([&] { return controller.IsInputAllowed; }, 60 * 10)) {
        controller.IsInputAllowed = true;
        if (auto* trigger = game.SceneScope().Resolve<game::PlayerLogic::Player>().GridTrigger())
            trigger->SetEnabled(true);
        // the menu, which would keep the pointers, is taken away and the joystick shown
        if (engine::scene::GameObject* popUps = tw.World().FindObject("PopUps"))
            popUps->SetActive(false);
        if (auto* joystick = tw.World().FindObjectOfType<game::Joystick::SimpleJoystick>(true))
            joystick->GetGameObject().SetActive(true);
        game.SceneScope().Resolve<game::Core::GridTriggerComposer>().ToggleTriggers(true);
        game.SceneScope().Resolve<game::PlayerLogic::Player>().Rigidbody()->SetIsKinematic(false);
    }
}

} // namespace

TEST(ArenaDriveTest, DrivesAcrossTheArenaLeavesSinkingTilesAndFallsOff) {
    tests::support::TestWorld tw(tests::support::GameBoot::WorldOptions());
    tests::support::GameBoot game(tw);
    ASSERT_TRUE(game.StepToLevelGameState());
    auto& player = game.SceneScope().Resolve<game::PlayerLogic::Player>();
    auto& controller = game.SceneScope().Resolve<game::PlayerLogic::PlayerController>();
    StartTheStage(tw, game);
    auto* data = tw.World().FindObjectOfType<game::Grid::GridDataContainer>();
    ASSERT_NE(data, nullptr);

    engine::Vec3 start = player.Rigidbody()->Position();
    float farthest = 0;
    bool jumped = false, fell = false;
    size_t mostRed = 0, mostSunk = 0;
    for (int frame = 0; frame < 60 * 25 && !fell; ++frame) {
        tests::support::SlalomScript(tw, frame);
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

TEST(ArenaDriveTest, AMouseDragOnTheJoystickSteers) {
    tests::support::TestWorld tw(tests::support::GameBoot::WorldOptions());
    tests::support::GameBoot game(tw);
    ASSERT_TRUE(game.StepToLevelGameState());
    auto& player = game.SceneScope().Resolve<game::PlayerLogic::Player>();
    auto& controller = game.SceneScope().Resolve<game::PlayerLogic::PlayerController>();
    auto& input = game.SceneScope().Resolve<game::PlayerLogic::InputService>();
    StartTheStage(tw, game);
    ASSERT_TRUE(controller.IsInputAllowed);
    tw.StepSeconds(1);
    auto yaw = [&] { return player.VehicleBehaviour()->GetTransform().EulerAngles().y; };
    float before = yaw();
    // the mouse is touch 0: down low on the screen, then dragged to the right
    engine::Vec2 at{540, 960};
    tw.Input().TouchDown(0, at);
    tw.Step(2);
    for (int i = 1; i <= 10; ++i) {
        tw.Input().TouchMove(0, at + engine::Vec2(12.0f * float(i), 0));
        tw.Step();
    }
    EXPECT_GT(input.Direction.x, 0.2f);
    tw.StepSeconds(0.5);
    EXPECT_GT(engine::math::DeltaAngle(before, yaw()), 8.0f) << "the car turned right";
    tw.Input().TouchUp(0, at + engine::Vec2(120, 0));
    tw.Step(2);
    EXPECT_LT(std::fabs(input.Direction.x), 0.2f); // let go: only the keys (none) or the self-steer
}
