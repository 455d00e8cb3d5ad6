// A tile's two transitions and how each cancels the other (default timings: colour 0.5 s, sink delay
// 1 s, sink and rise 0.5 s).
#include "tests/game/Grid/ArenaFixture.h"

#include "engine/render/MeshRenderer.h"
#include "game/Grid/GridGenerator.h"

#include <gtest/gtest.h>

using namespace arenatest;
using game::Grid::GridPart;

namespace {
constexpr float Origin = -0.4f; // the tile's body centre (top face at 0)
}

TEST(GridPartTest, ArenaIsPublishedWithRecordsAndMarkers) {
    ArenaFixture f(SmallLayout(4, 5));
    const auto& parts = f.arena.Data->GridParts();
    ASSERT_EQ(parts.size(), 20u);
    EXPECT_EQ(f.arena.Generator->Width(), 4);
    EXPECT_EQ(f.arena.Generator->Height(), 5);
    ASSERT_EQ(f.arena.Generator->HexDatas().size(), 20u);
    for (GridPart* p : parts) {
        const auto& d = p->GetHexData();
        EXPECT_EQ(d.InstanceID, p->InstanceId());
        EXPECT_GE(d.Id.x, 0);
        EXPECT_LT(d.Id.x, 4);
        EXPECT_LT(d.Id.y, 5);
        EXPECT_TRUE(p->GetGameObject().CompareTag("GridPart"));
        EXPECT_EQ(f.arena.Generator->FindHexData(p->InstanceId()), &d);
        EXPECT_NEAR(p->OriginPos().y, Origin, 1e-5);
        // the floor that carries the cars is an untagged child without a GridPart
        auto* floor = p->GetTransform().GetChild(0);
        ASSERT_NE(floor, nullptr);
        EXPECT_FALSE(floor->GetGameObject().CompareTag("GridPart"));
        EXPECT_EQ(floor->GetGameObject().GetComponent<GridPart>(), nullptr);
        EXPECT_EQ(p->Rigidbody()->SolverIterations(), 1);
    }
    EXPECT_GE(f.arena.Data->SpawnPoints().size(), 6u);
    EXPECT_EQ(f.arena.Data->CornerPoints().size(), 4u);
    EXPECT_NE(f.arena.Data->MiddleSpawnPoint(), nullptr);
}

TEST(GridPartTest, MakeRedTurnsRedThenSinksAfterTheDelay) {
    ArenaFixture f;
    GridPart& t = f.Tile(0);
    int ends = 0;
    t.MakeRed(0.5f, 1.0f, 0.5f, [&] { ++ends; });
    EXPECT_FALSE(t.Collider()->Enabled()); // at once
    f.tw.StepSeconds(0.45);
    EXPECT_EQ(ends, 0);
    f.tw.StepSeconds(0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(t.Renderer()->SharedMaterial()->color, GridPart::Red);
    EXPECT_EQ(t.CurrentColor(), GridPart::Red);
    f.tw.StepSeconds(0.4); // 0.95 s: not yet sinking
    EXPECT_NEAR(f.Height(t), Origin, 1e-4);
    f.tw.StepSeconds(0.6); // 1.55 s: sunk
    EXPECT_NEAR(f.Height(t), GridPart::SunkHeight, 1e-4);
    EXPECT_FALSE(t.GetHexData().IsLiftedUp);
    EXPECT_EQ(ends, 1);
}

TEST(GridPartTest, MakeRedWithoutEndActionStillTurnsRedAndSinks) {
    ArenaFixture f;
    GridPart& t = f.Tile(0);
    t.MakeRed(0.5f, 1.0f, 0.5f, nullptr);
    f.tw.StepSeconds(1.6);
    EXPECT_EQ(t.CurrentColor(), GridPart::Red);
    EXPECT_NEAR(f.Height(t), GridPart::SunkHeight, 1e-4);
}

TEST(GridPartTest, MakeDefaultDuringTheSinkDelayCancelsTheSink) {
    ArenaFixture f;
    GridPart& t = f.Tile(0);
    t.MakeRed(0.5f, 1.0f, 0.5f, nullptr);
    f.tw.StepSeconds(0.7);
    int ends = 0;
    t.MakeDefault(0.5f, 0.5f, [&] { ++ends; });
    float lowest = 0;
    for (int i = 0; i < 120; ++i) {
        f.tw.Step();
        lowest = std::min(lowest, f.Height(t));
    }
    EXPECT_NEAR(lowest, Origin, 1e-4); // never sank
    EXPECT_EQ(t.CurrentColor(), GridPart::White);
    EXPECT_TRUE(t.Collider()->Enabled());
    EXPECT_TRUE(t.GetHexData().IsLiftedUp);
    EXPECT_EQ(ends, 1);
}

TEST(GridPartTest, MakeDefaultRisesAndReenablesTheCollider0_1sAfterWhite) {
    ArenaFixture f;
    GridPart& t = f.Tile(0);
    t.MakeRed(0.5f, 1.0f, 0.5f, nullptr);
    f.tw.StepSeconds(1.6);
    t.MakeDefault(0.5f, 0.5f, nullptr);
    f.tw.StepSeconds(0.55);
    EXPECT_NEAR(f.Height(t), Origin, 1e-4);
    EXPECT_EQ(t.CurrentColor(), GridPart::White);
    EXPECT_FALSE(t.Collider()->Enabled()); // white, but the collider waits 0.1 s more
    EXPECT_TRUE(t.GetHexData().IsLiftedUp);
    f.tw.StepSeconds(0.1);
    EXPECT_TRUE(t.Collider()->Enabled());
}

TEST(GridPartTest, MakeRedDuringARiseStopsWhereItIs) {
    ArenaFixture f;
    GridPart& t = f.Tile(0);
    t.MakeRed(0.5f, 1.0f, 0.5f, nullptr);
    f.tw.StepSeconds(1.6);
    t.MakeDefault(0.5f, 0.5f, nullptr);
    f.tw.StepSeconds(0.25);
    f.tw.Step(); // the body reaches the tween's last value at the next physics step
    float midway = f.Height(t);
    ASSERT_GT(midway, GridPart::SunkHeight + 0.1f);
    ASSERT_LT(midway, Origin - 0.1f);
    t.MakeRed(0.5f, 1.0f, 0.5f, nullptr);
    EXPECT_FALSE(t.Collider()->Enabled());
    f.tw.StepSeconds(0.5);
    EXPECT_NEAR(f.Height(t), midway, 1e-3); // the rise was killed, the new sink waits for its delay
    // the colour restarted from the material's colour, which is still red: red at once, never white
    EXPECT_EQ(t.CurrentColor(), GridPart::Red);
    f.tw.StepSeconds(0.3); // the killed rise never reached white, so nothing turns the collider on
    EXPECT_FALSE(t.Collider()->Enabled());
}

TEST(GridPartTest, TriggeredTwiceSinksFallDelayAfterTheSecondCall) {
    ArenaFixture f;
    GridPart& t = f.Tile(0);
    t.MakeRed(0.5f, 1.0f, 0.5f, nullptr);
    f.tw.StepSeconds(0.8);
    t.MakeRed(0.5f, 1.0f, 0.5f, nullptr);
    f.tw.StepSeconds(0.95); // 1.75 s after the first call
    EXPECT_NEAR(f.Height(t), Origin, 1e-4);
    f.tw.StepSeconds(0.6);
    EXPECT_NEAR(f.Height(t), GridPart::SunkHeight, 1e-4);
}
