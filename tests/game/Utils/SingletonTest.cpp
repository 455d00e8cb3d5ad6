/*
 * Checks how Instance finds a component in a world: it searches active objects, keeps what it
 * found while that lives, and searches again once it is destroyed or another world is asked.
 */
#include "game/Utils/Singleton.h"
#include "engine/core/FrameLoop.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Joystick : game::Utils::Singleton<Joystick> {};

struct SingletonTest : ::testing::Test {
    Time time;
    FrameLoop loop{time};
    Random random;
    scene::World world{loop, time, random};
};
} // namespace

TEST_F(SingletonTest, FindsCachesAndSearchesAgainOnceGone) {
    EXPECT_EQ(Joystick::Instance(world), nullptr);
    auto& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Joystick>();
    EXPECT_EQ(Joystick::Instance(world), nullptr); // only active objects count

    auto& first = world.CreateObject("a").AddComponent<Joystick>();
    auto& second = world.CreateObject("b").AddComponent<Joystick>();
    EXPECT_EQ(Joystick::Instance(world), &first);
    // With second moved to the front of the sibling order, getting first back shows a kept answer
    // and not a new search.
    second.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(Joystick::Instance(world), &first); // cached while alive
    world.Destroy(first.GetGameObject());
    EXPECT_EQ(Joystick::Instance(world), &second);
}

TEST_F(SingletonTest, ANewWorldIsSearchedAfresh) {
    auto& here = world.CreateObject("a").AddComponent<Joystick>();
    EXPECT_EQ(Joystick::Instance(world), &here);
    // The component in the first world is still alive here, so being alive is not enough to reuse
    // it: the world must match too.
    scene::World other{loop, time, random};
    auto& there = other.CreateObject("b").AddComponent<Joystick>();
    EXPECT_EQ(Joystick::Instance(other), &there);
}
