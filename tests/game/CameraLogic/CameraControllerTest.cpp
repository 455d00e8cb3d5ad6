// The chase: absolute height, flat heading, arrival and the sequence of targets with hold times.
#include "game/CameraLogic/CameraController.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/rx/FrameScheduler.h"
#include "game/CameraLogic/CameraContainer.h"
#include "game/Core/GameSettings.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game::CameraLogic {
namespace {

using engine::Vec3;
namespace math = engine::math;

// Each test gets a world with a camera holder and a controller that moves it. Members are
// destroyed in reverse order, so the controller goes before the world and the settings it was
// built from. The container is a plain pointer because its game object in the world holds the
// component.
struct CameraControllerTest : ::testing::Test {
    tests::support::TestWorld tw;
    game::Core::GameSettings settings;
    CameraContainer* container = nullptr;
    std::unique_ptr<CameraController> controller;

    void SetUp() override { Make(R"({"XOffset": 0, "YOffset": 6, "ZOffset": -8, "CameraChaseSpeed": 3})"); }

    void Make(const char* json) {
        // The extra field goes in just before the last character, so the given text must end in
        // its closing brace with nothing after it. It must also hold at least one field already,
        // since the inserted part starts with a comma.
        std::string text = std::string(json);
        // the settings asset needs its steering curve; the rest comes from the test's values
        text.insert(text.size() - 1,
                    R"(, "MovementSettings": {"InputSpeedFunction": {"Keys": [{"Time": 0, "Value": 0}]}})");
        // A failure here leaves only this helper, with the controller still null. As it runs from
        // SetUp, gtest then skips the test body instead of letting it use that pointer.
        ASSERT_EQ(game::Core::GameSettings::LoadFromText(text, "GameSettings.json", settings), std::nullopt);
        auto& holder = tw.World().CreateObject("Camera Holder");
        // The camera hangs under the holder, so moving the holder carries the camera along.
        auto& cameraObject = tw.World().CreateObject("Main Camera", &holder.GetTransform());
        auto& camera = cameraObject.AddComponent<engine::render::Camera>();
        container = &holder.AddComponent<CameraContainer>();
        container->Setup(camera);
        controller = std::make_unique<CameraController>(*container, settings, tw.Engine().Scheduler(),
                                                        tw.Engine().Routines(), tw.Time());
        controller->Initialize();
    }

    engine::scene::Transform& Car(const char* name, Vec3 at, Vec3 euler = {0, 0, 0}) {
        auto& car = tw.World().CreateObject(name);
        car.GetTransform().SetPosition(at);
        car.GetTransform().SetRotation(math::Euler(euler.x, euler.y, euler.z));
        return car.GetTransform();
    }
    // Reads the holder's transform, the one the chase moves, not the camera's own.
    Vec3 Holder() const { return container->Transform().Position(); }
};

// The Y offset of 6 is a world height, while X and Z are added to the target. A car at (10, 20, 4)
// therefore leads to (10, 6, -4), and so do cars at heights -3 and 0.5.
TEST_F(CameraControllerTest, HeightConvergesToTheAbsoluteOffsetWhateverTheTargetsHeight) {
    for (float carHeight : {-3.0f, 0.5f, 20.0f}) {
        // Without this reset the second and third passes would start at height 6 and prove nothing
        // about convergence.
        container->Transform().SetPosition({0, 0, 0});
        auto& car = Car("Car", {10, carHeight, 4});
        controller->LockOnTarget(car);
        tw.StepSeconds(4);
        EXPECT_NEAR(Holder().y, 6, 0.01f) << "car at height " << carHeight;
        EXPECT_NEAR(Holder().x, 10, 0.01f);
        EXPECT_NEAR(Holder().z, 4 - 8, 0.01f);
        tw.World().Destroy(car.GetGameObject());
    }
}

// With chase speed 3 and a 1/60 s frame, one step covers 0.05 of the gap, so X and Y go from 0 to
// 0.3. The car's Z of 8 cancels the offset of -8, so Z has no gap to close and stays 0.
TEST_F(CameraControllerTest, OneFollowStepClosesTheGapByChaseSpeedTimesFrameTime) {
    auto& car = Car("Car", {6, 0, 8});
    controller->LockOnTarget(car);
    tw.Step(); // subscribed between frames: the first frame runs one follow step
    float t = 3.0f / 60.0f;
    EXPECT_NEAR(Holder().x, 6 * t, 1e-4f);
    EXPECT_NEAR(Holder().y, 6 * t, 1e-4f);
    EXPECT_NEAR(Holder().z, 0 * (1 - t) + (8 - 8) * t, 1e-4f);
}

TEST_F(CameraControllerTest, TurnsTowardTheFlatHeadingAndAVerticalForwardGivesTheIdentity) {
    auto& car = Car("Car", {0, 0, 8}, {-30, 90, 0}); // nose up, facing +X
    controller->LockOnTarget(car);
    tw.StepSeconds(10);
    Vec3 forward = container->Transform().Forward();
    EXPECT_NEAR(forward.x, 1, 1e-3f);
    EXPECT_NEAR(forward.y, 0, 1e-3f);

    // The holder faces +X by now, so ending at the forward axis needs a real quarter turn back and
    // can't be a leftover of the starting pose.
    car.SetRotation(math::Euler(-90, 0, 0)); // straight up: no flat heading
    tw.StepSeconds(10);
    EXPECT_NEAR(math::Angle(container->Transform().Forward(), math::Forward), 0, 0.5f);
}

TEST_F(CameraControllerTest, SequenceVisitsTargetsInOrderHoldsAndThenCompletes) {
    auto& first = Car("First", {0, 0, 8});
    auto& second = Car("Second", {30, 0, 8});
    bool completed = false;
    controller->SetTarget(first, 2)
        .SetTarget(second, 1)
        .OnComplete([&] { completed = true; })
        .StartSequence();
    EXPECT_EQ(controller->QueuedTargets(), 1u); // the first one is taken at once
    ASSERT_TRUE(tw.StepUntil([&] { return controller->HasReached(); }, 600));
    EXPECT_EQ(controller->FollowedObject(), &first.GetGameObject());
    // The 2 s hold counts from arrival, so 1.9 s later the first target must still be followed,
    // and the switch is due about 0.1 s after that.
    tw.StepSeconds(1.9);
    EXPECT_EQ(controller->FollowedObject(), &first.GetGameObject()) << "still holding the first";
    ASSERT_TRUE(tw.StepUntil([&] { return controller->FollowedObject() == &second.GetGameObject(); }, 60));
    EXPECT_FALSE(completed);
    ASSERT_TRUE(tw.StepUntil([&] { return completed; }, 900));
    EXPECT_FALSE(controller->IsSequenceRunning());
    EXPECT_TRUE(controller->IsFollowing()) << "the follow step goes on after the sequence";
}

TEST_F(CameraControllerTest, ANewSequenceReplacesTheWaitingOneAndItsCompletion) {
    // The distance keeps this target out of reach during the five frames below: at 0.05 per step
    // about 77% of the gap, some 232 units on each flat axis, is still open.
    auto& far = Car("Far", {300, 0, 300});
    auto& near = Car("Near", {0, 0, 8});
    int firstDone = 0;
    controller->SetTarget(far, 1).OnComplete([&] { ++firstDone; }).StartSequence();
    tw.Step(5);
    // No completion action is given here, so a later rise of the counter can only come from the
    // action registered with the first sequence.
    controller->SetTarget(near, 1).StartSequence();
    ASSERT_TRUE(tw.StepUntil([&] { return controller->HasReached(); }, 600));
    EXPECT_EQ(controller->FollowedObject(), &near.GetGameObject());
    EXPECT_EQ(firstDone, 0) << "the replaced sequence never completes";
    // the completion action belongs to the controller, not to one sequence: the next one that goes
    // through all its targets runs it, once
    tw.StepSeconds(3);
    EXPECT_EQ(firstDone, 1);
    EXPECT_FALSE(controller->IsSequenceRunning());
}

TEST_F(CameraControllerTest, ATargetThatIsDestroyedStopsTheChaseWhereItIs) {
    auto& car = Car("Car", {20, 0, 20});
    controller->LockOnTarget(car);
    // About 12 frames leave roughly 54% of the gap open, so a chase that went on would clearly
    // move the holder.
    tw.StepSeconds(0.2);
    tw.World().Destroy(car.GetGameObject());
    // The stop is checked after two more frames, which gives the follow step a chance to find its
    // target gone before the position is recorded.
    tw.Step(2);
    Vec3 stoppedAt = Holder();
    EXPECT_FALSE(controller->IsFollowing());
    tw.StepSeconds(1);
    EXPECT_EQ(Holder(), stoppedAt);
}

} // namespace
} // namespace game::CameraLogic
