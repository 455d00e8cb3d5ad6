/*
 * Checks the Extensions helpers: random picks with exclusions or from a list, appending, the
 * screen bounds test and a spin that runs over frames. The first group is called directly, with a
 * captured log to tell a failed pick from a good one. The spin tests use a fixture with its own
 * loop, world and scheduler, and nothing turns until the test runs a frame.
 */
#include "game/Utils/Extensions.h"
#include "engine/core/FrameLoop.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;
using game::Utils::Extensions;

namespace {
// Both ends of the range count: min 2 and max 2 allow the value 2.
struct GetRandomCase {
    int min, max;
    std::vector<int> excluded;
    std::vector<int> allowed; // empty: no candidate
};

class FakeCamera : public scene::IScreenCamera {
public:
    // projects a world point straight to its x, y (pixels) for the test
    Vec3 WorldToScreenPoint(const Vec3& world) const override { return world; }
    int PixelWidth() const override { return 1080; }
    int PixelHeight() const override { return 1920; }
};
} // namespace

TEST(Extensions, GetRandomWithExclusions) {
    Random random(3);
    // The last two cases have no candidate: in one min lies above max, in the other every value
    // from 0 to 4 is excluded.
    for (const GetRandomCase& c : {GetRandomCase{-1, 1, {0}, {-1, 1}}, GetRandomCase{2, 2, {}, {2}},
                                   GetRandomCase{3, 1, {}, {}}, GetRandomCase{0, 4, {0, 1, 2, 3, 4}, {}}}) {
        log::CaptureSink sink;
        std::map<int, int> seen;
        for (int i = 0; i < 400; ++i)
            ++seen[Extensions::GetRandom(random, c.min, c.max, c.excluded)];
        if (c.allowed.empty()) {
            // A failed pick returns -1, which the first case also has as a proper value, so only
            // the logged error, one for each call, tells the two apart.
            EXPECT_EQ(seen, (std::map<int, int>{{-1, 400}}));
            EXPECT_EQ(sink.Count("Wrong initial values was set"), 400);
            EXPECT_TRUE(sink.ContainsError("Wrong initial values was set"));
            continue;
        }
        EXPECT_EQ(seen.size(), c.allowed.size()) << c.min << ".." << c.max;
        // Each value must come up more than half its even share: with two allowed values that is
        // over 400 / 2 / 2 = 100 times.
        for (int v : c.allowed)
            EXPECT_GT(seen[v], 400 / int(c.allowed.size()) / 2) << v; // roughly uniform
        EXPECT_TRUE(sink.Lines().empty());
    }
}

TEST(Extensions, GetRandomFromAListAndAdd) {
    Random random(5);
    std::vector<std::string> names{"a", "b", "c"};
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i)
        ++seen[Extensions::GetRandom(random, names)];
    EXPECT_EQ(seen.size(), 3u);

    log::CaptureSink sink;
    // An empty list yields the default value of its element type, 0 for int, and an error in the
    // log.
    EXPECT_EQ(Extensions::GetRandom(random, std::vector<int>{}), 0);
    EXPECT_TRUE(sink.ContainsError("GetRandom on an empty list"));

    std::vector<int> list{1, 2};
    Extensions::Add(list, {});
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    Extensions::Add(list, {3, 4});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Extensions, IsInScreenBoundsIgnoresDepth) {
    FakeCamera camera;
    EXPECT_TRUE(Extensions::IsInScreenBounds(camera, {100, 100, 5}));
    EXPECT_TRUE(Extensions::IsInScreenBounds(camera, {100, 100, -5})); // behind: judged alike
    // On a screen of 1080 by 1920, x 1200 is past the width, x -1 is below zero and y 1921 is one
    // past the height.
    EXPECT_FALSE(Extensions::IsInScreenBounds(camera, {1200, 900, 5}));
    EXPECT_FALSE(Extensions::IsInScreenBounds(camera, {-1, 900, 5}));
    EXPECT_FALSE(Extensions::IsInScreenBounds(camera, {10, 1921, 5}));
}

namespace {
// The members are built in this order because the loop takes the time, and the world takes the
// loop, the time and the random source.
struct DoRotationTest : ::testing::Test {
    Time time;
    FrameLoop loop{time};
    Random random;
    scene::World world{loop, time, random};
    rx::FrameScheduler scheduler{loop, time};
    void SetUp() override { world.Systems().Set(&scheduler); }
    void Step(int n) {
        for (int i = 0; i < n; ++i)
            loop.RunFrame(1.0 / 60);
    }
};
} // namespace

TEST_F(DoRotationTest, SpinsAboutTheVerticalAxisUntilDisposed) {
    auto& coin = world.CreateObject("coin");
    coin.GetTransform().SetRotation(math::Euler(0, 10, 0));
    auto spin = Extensions::DoRotation(coin.GetTransform(), 90, 6); // fraction 0.1 a frame
    // nlerp over 90 degrees at 0.1: 2 * atan(0.1 sin 45 / (0.9 + 0.1 cos 45)) = 8.3326 degrees a frame
    Step(1);
    EXPECT_NEAR(coin.GetTransform().EulerAngles().y, 18.3326f, 1e-2f);
    Step(1);
    // The second frame adds the same 8.3326 degrees (10 + 2 * 8.3326 = 26.6652), so the target
    // stays 90 degrees ahead of the current rotation instead of being a fixed goal that slows the
    // spin.
    float yaw = coin.GetTransform().EulerAngles().y;
    EXPECT_NEAR(yaw, 26.6652f, 2e-2f);
    EXPECT_NEAR(coin.GetTransform().EulerAngles().x, 0, 1e-3f);
    spin.Dispose();
    Step(3);
    EXPECT_FLOAT_EQ(coin.GetTransform().EulerAngles().y, yaw);
}

TEST_F(DoRotationTest, ZeroSpeedLeavesTheRotationAndADestroyedObjectIsSafe) {
    auto& coin = world.CreateObject("coin");
    Quat start = math::Euler(20, 30, 40);
    coin.GetTransform().SetRotation(start);
    auto spin = Extensions::DoRotation(coin.GetTransform(), 0, 6);
    Step(30);
    // A quaternion and its negative are the same rotation, hence the absolute value: 1 means
    // unchanged.
    EXPECT_NEAR(std::abs(math::Dot(coin.GetTransform().Rotation(), start)), 1.0f, 1e-6f);
    // The spin has not been disposed here, so the frames that follow must cope with its object
    // being gone.
    world.Destroy(coin);
    Step(3);
}
