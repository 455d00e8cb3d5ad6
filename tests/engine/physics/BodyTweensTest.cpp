// Tile-height tweens move kinematic bodies through the physics world, carrying what stands on them.
#include "PhysicsTestWorld.h"

#include "engine/physics/BodyTweens.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/HexPrism.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

using namespace physicstest;

TEST(BodyTweensTest, SphereRidesATileUpAndFallsWhenItSinks) {
    PhysicsTestWorld w;
    tween::TweenManager tweens(w.loop, w.time);
    auto& tileObject = w.Object("tile", {0, 0, 0});
    tileObject.AddComponent<ConvexHullCollider>().SetPoints(HexPrismPoints(1.5f, 1, 0));
    Rigidbody& tile = tileObject.AddComponent<Rigidbody>();
    tile.SetIsKinematic(true);
    Rigidbody& ball = w.Ball({0, 0.6f, 0}, 0.5f);
    w.Steps(60);
    float restY = ball.Position().y;
    EXPECT_NEAR(restY, 0.54f, 0.03f); // top + hull margin + radius

    BodyTweens::DoMoveY(tweens, tile, 1.0f, 0.5f).SetEase(tween::Ease::Linear);
    w.Steps(50);
    EXPECT_NEAR(tile.Position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(tileObject.GetTransform().Position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(ball.Position().y, restY + 1.0f, 0.05f); // carried up

    bool done = false;
    BodyTweens::DoMoveY(tweens, tile, -2.0f, 0.5f).OnComplete([&] { done = true; });
    w.Steps(60);
    EXPECT_TRUE(done);
    EXPECT_NEAR(tile.Position().y, -2.0f, 1e-4f);
    // the tile drops away faster than gravity: the ball falls after it, below the game's out height
    EXPECT_LT(ball.Position().y, -1.0f);
}

TEST(BodyTweensTest, RotationTweenTurnsAKinematicBody) {
    PhysicsTestWorld w;
    tween::TweenManager tweens(w.loop, w.time);
    auto& go = w.Object("bot", {0, 5, 0});
    go.AddComponent<BoxCollider>();
    Rigidbody& body = go.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    BodyTweens::DoRotate(tweens, body, {0, 90, 0}, 0.4f);
    w.Steps(40);
    EXPECT_NEAR(math::EulerAngles(body.Rotation()).y, 90, 0.01f);
    EXPECT_NEAR(math::EulerAngles(go.GetTransform().Rotation()).y, 90, 0.01f);
}
