/*
 * Runs the transform tween helpers against real scene objects and a tween manager registered in
 * the world's systems. The helpers take just a transform, so they have to find the manager through
 * the world. Stepping the world then advances the tweens, and the tests check the final pose, the
 * end of a tween whose object is destroyed, and the logged failure when no manager is registered.
 */
#include "SceneTestWorld.h"

#include "engine/core/Log.h"
#include "engine/scene/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::scene;

namespace {
struct TransformTweensTest : ::testing::Test, scenetest::SceneTestWorld {
    tween::TweenManager tweens{loop, time};
    // Registration has to come before any helper is called, because Move looks the manager up in
    // the world's systems.
    void SetUp() override { world.Systems().Set(&tweens); }
};
} // namespace

TEST_F(TransformTweensTest, MoveAndRotateReachTheirEndValues) {
    auto& go = world.CreateObject("coin");
    bool done = false;
    Move(go.GetTransform(), {0, 3, 0}, 0.1f).OnComplete([&] { done = true; });
    Rotate(go.GetTransform(), {0, 270, 0}, 0.1f);
    Scale(go.GetTransform(), {2, 2, 2}, 0.1f);
    Step(10);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(go.GetTransform().Position().y, 3);
    EXPECT_NEAR(go.GetTransform().EulerAngles().y, 270, 1e-3f);
    EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().x, 2);
}

TEST_F(TransformTweensTest, DestroyedTargetKillsTheTweenWithoutCompletion) {
    auto& go = world.CreateObject("coin");
    bool done = false;
    tween::Tween t = LocalMove(go.GetTransform(), {0, 3, 0}, 0.5f).OnComplete([&] { done = true; });
    Step(2);
    world.Destroy(go);
    // Enough further steps are run that a surviving tween would have had its chance to complete
    // and set the flag.
    Step(60);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TransformTweensTest, WithoutATweenManagerItLogsAndReturnsAnEmptyTween) {
    log::CaptureSink sink;
    // Undoes the registration from SetUp, so the lookup finds null and Move returns an invalid
    // handle.
    world.Systems().Set<tween::TweenManager>(nullptr);
    auto& go = world.CreateObject("coin");
    EXPECT_FALSE(Move(go.GetTransform(), {1, 0, 0}, 1).IsValid());
    EXPECT_TRUE(sink.ContainsError("Move on coin: no TweenManager in the world's systems"));
}
