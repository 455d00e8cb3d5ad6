// The floating joystick: its parameters by screen width, the deflection from a drag, and the keyboard
// axis answering while it is centred.
#include "engine/input/Key.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/GameSettings.h"
#include "game/Joystick/JoystickBuilder.h"
#include "game/Joystick/SimpleJoystick.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using game::Joystick::JoystickBuilder;
using game::Joystick::SimpleJoystick;

TEST(JoystickTest, ParametersByScreenWidth) {
    struct Case {
        int width;
        float p, test;
    };
    for (const Case& c :
         {Case{600, 2, 1}, Case{800, 2, 1.3f}, Case{1200, 1.5f, 1.8f}, Case{1080, 1, 1}, Case{0, 1, 1}}) {
        tests::support::TestWorld tw;
        SimpleJoystick& j = JoystickBuilder::Build(tw.World());
        j.joysticPaddingOffset = 1; // the component's default
        j.ChooseParameters(c.width);
        EXPECT_FLOAT_EQ(j.joysticPaddingOffset, c.p) << c.width;
        EXPECT_FLOAT_EQ(j.Test(), c.test) << c.width;
        float side = JoystickBuilder::BaseSize / c.p;
        EXPECT_NEAR(j.MaximumMagnitude(), std::sqrt(2 * side * side), 1e-3) << c.width;
    }
}

TEST(JoystickTest, DragDeflectsAndReleaseCentres) {
    tests::support::TestWorld tw;
    SimpleJoystick& j = JoystickBuilder::Build(tw.World());
    tw.Step();
    j.ChooseParameters(1080);
    engine::ui::PointerEventData e;
    e.position = {300, 500};
    j.OnPointerDown(e);
    EXPECT_TRUE(j.Controlling());
    EXPECT_NEAR(j.Horizontal(), 0, 1e-4); // the base jumped under the finger
    float scale = j.GetGameObject().GetComponent<engine::ui::RectTransform>()->GetTransform().LossyScale().x;
    e.position = {300 + JoystickBuilder::BaseSize * 0.25f * scale, 500};
    j.OnDrag(e);
    EXPECT_NEAR(j.Horizontal(), SimpleJoystick::Response(0.25f), 0.02f);
    e.position = {300 + JoystickBuilder::BaseSize * 3 * scale, 500};
    j.OnDrag(e);
    EXPECT_NEAR(j.Horizontal(), 1.0f, 1e-4); // clamped to the rim
    tw.StepSeconds(0.3);
    EXPECT_NEAR(j.GetComponent<engine::ui::CanvasGroup>()->Alpha(), SimpleJoystick::HeldAlpha, 1e-4);
    j.OnPointerUp(e);
    EXPECT_EQ(j.InputVector(), engine::Vec2(0, 0));
    tw.StepSeconds(0.3);
    EXPECT_NEAR(j.GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0, 1e-4);
    // centred: the keyboard's axis answers
    tw.Input().PressKey(engine::input::Key::D);
    tw.StepSeconds(0.5);
    EXPECT_NEAR(j.Horizontal(), 1.0f, 1e-4);
}

// A resting thumb does not steer, small drags turn a little and in proportion, the rim turns fully; the
// shipped steering curve keeps that shape (and a key tap, which gets the axis to about 0.3, turns far less
// than a hold).
TEST(JoystickTest, ResponseHasADeadZoneThenGrowsToTheFullTurn) {
    const struct {
        float deflection, response;
    } cases[] = {{0, 0},        {0.05f, 0},      {-0.1f, 0}, {0.2f, 0.1111f},
                 {0.55f, 0.5f}, {-0.55f, -0.5f}, {1, 1},     {-1, -1}};
    for (const auto& c : cases)
        EXPECT_NEAR(SimpleJoystick::Response(c.deflection), c.response, 1e-3) << c.deflection;

    game::Core::GameSettings settings;
    ASSERT_EQ(game::Core::GameSettings::LoadFromFile(std::string(HD_ASSETS_SOURCE_DIR) + "/GameSettings.json",
                                                     settings),
              std::nullopt);
    const auto& curve = settings.MovementSettings().InputSpeedFunction();
    for (float x : {0.05f, 0.1f, 0.2f}) // near the centre: about proportional
        EXPECT_NEAR(curve.Evaluate(x) / x, curve.Evaluate(0.05f) / 0.05f, 0.35f) << x;
    EXPECT_LT(curve.Evaluate(0.3f), 0.5f);
    EXPECT_NEAR(curve.Evaluate(1), 1, 1e-5);
    for (float x = 0.05f; x <= 1; x += 0.05f) // more drag, more turn
        EXPECT_GT(curve.Evaluate(x), curve.Evaluate(x - 0.05f));
}

TEST(JoystickTest, TouchesReachTheJoystickThroughTheUi) {
    tests::support::TestWorld tw;
    SimpleJoystick& j = JoystickBuilder::Build(tw.World());
    tw.Step();
    tw.Input().TouchDown(0, {540, 500});
    tw.Step(2);
    EXPECT_TRUE(j.Controlling());
    tw.Input().TouchMove(0, {640, 500});
    tw.Step(2);
    EXPECT_GT(j.InputVector().x, 0.3f); // the knob; Horizontal() reads it past the dead zone
    EXPECT_GT(j.Horizontal(), 0.2f);
    tw.Input().TouchUp(0, {640, 500});
    tw.Step(2);
    EXPECT_FALSE(j.Controlling());
}

// One finger steers while another taps: the tap neither moves the joystick to itself nor, lifting,
// releases it; the steering finger's lift does.
TEST(JoystickTest, ASecondFingerLeavesTheSteeringFingersJoystick) {
    tests::support::TestWorld tw;
    SimpleJoystick& j = JoystickBuilder::Build(tw.World());
    tw.Step();
    tw.Input().TouchDown(1, {540, 500});
    tw.Step(2);
    tw.Input().TouchMove(1, {640, 500});
    tw.Step(2);
    const float steering = j.Horizontal();
    const engine::Vec3 base = j.GetTransform().Position();
    ASSERT_GT(steering, 0.2f);
    tw.Input().TouchDown(2, {900, 1500});
    tw.Step(2);
    tw.Input().TouchMove(2, {700, 1400});
    tw.Step(2);
    EXPECT_NEAR(j.Horizontal(), steering, 1e-4);
    EXPECT_EQ(j.GetTransform().Position(), base);
    tw.Input().TouchUp(2, {700, 1400});
    tw.Step(2);
    EXPECT_TRUE(j.Controlling());
    EXPECT_NEAR(j.Horizontal(), steering, 1e-4);
    tw.Input().TouchMove(1, {440, 500}); // the steering finger still steers, now the other way
    tw.Step(2);
    EXPECT_LT(j.Horizontal(), -0.2f);
    tw.Input().TouchUp(1, {440, 500});
    tw.Step(2);
    EXPECT_FALSE(j.Controlling());
}
