// Three bots on the shipped arena, headless, for 60 s of game time with the tiles reacting: they drive,
// leave sinking tiles behind, and every one that drops below the floor is despawned and reported once.
// A bot that ends up on its roof or side never lies there for good: the tiles under it sink.
#include "engine/physics/Rigidbody.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridGenerator.h"
#include "game/Grid/GridPart.h"
#include "game/Grid/Point.h"
#include "tests/game/Bots/BotsTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace engine;

TEST(BotsOnTheArena, ThreeBotsForAMinute) {
    tests::bots::BotsTestWorldOptions options;
    std::ifstream f(std::string(HD_REPO_DIR) + "/assets/GameSettings.json");
    std::stringstream ss;
    ss << f.rdbuf();
    options.settingsJson = ss.str();
    options.seed = 7;
    tests::bots::BotsTestWorld w(options);
    w.composer->ToggleTriggers(true);
    w.composer->UpdateDifficulty(5);
    const auto& points = w.arena.Data->SpawnPoints();
    Vec3 middle = w.arena.Data->MiddleSpawnPoint()->GetTransform().Position();
    std::set<game::Bots::Bot*> spawned;
    for (int i = 0; i < 3; ++i) {
        Vec3 p = points[size_t(i * 3)]->GetTransform().Position();
        Vec3 to = middle - p;
        auto* bot =
            w.spawn->SpawnBot(game::Bots::BotStaticData{game::Bots::BotTemplates::Looks()[size_t(i)], 1}, p,
                              math::Euler(0, math::Rad2Deg * std::atan2(to.x, to.z), 0));
        ASSERT_NE(bot, nullptr);
        bot->StateMachine()->ChangeState<game::Infrastructure::StateMachineLogic::BotStartMovementState>();
        spawned.insert(bot);
    }
    std::vector<game::Bots::Bot*> fell, despawned;
    auto s1 = w.controller->FellDown.Subscribe([&](game::Bots::Bot* bot) {
        fell.push_back(bot);
        EXPECT_LE(bot->GetTransform().Position().y, game::Bots::BotsController::FallHeight);
    });
    auto s2 = w.spawn->DeSpawned.Subscribe([&](game::Bots::Bot* bot) { despawned.push_back(bot); });

    int sunkTiles = 0;
    double driven = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        w.tw.Step();
        for (auto* bot : w.spawn->SpawnedBots())
            driven += math::Magnitude(bot->Rigidbody()->Velocity()) * w.tw.FrameTime();
        if (frame % 30 == 0)
            for (auto* part : w.arena.Data->GridParts())
                sunkTiles += part->GetTransform().Position().y < -1.0f;
    }
    EXPECT_GT(sunkTiles, 0) << "the bots leave sinking tiles behind";
    EXPECT_GT(driven, 20.0) << "the bots drove around";
    EXPECT_EQ(fell, despawned) << "every fallen bot was despawned first, then reported, once";
    EXPECT_FALSE(fell.empty()) << "a minute on a sinking floor claims someone (seed 7)";
    for (auto* bot : fell)
        EXPECT_TRUE(spawned.count(bot));
    EXPECT_EQ(w.spawn->SpawnedCount() + fell.size(), 3u);
    for (auto* alive : w.spawn->SpawnedBots())
        EXPECT_GT(alive->GetTransform().Position().y, game::Bots::BotsController::FallHeight);
}

// Upside down or on its side, across the seam of two tiles and over the corner where three meet, in
// several headings: a car lying there must sink what it lies on and drop out well within the time a
// sunk tile takes to rise (a car that bridged the one tile it sank would lie there until it rose).
TEST(BotsOnTheArena, ABotOnItsRoofOrSideDropsOut) {
    const game::Grid::ArenaLayout layout;
    const Vec3 a = layout.CellCentre(7, 8), b = layout.CellCentre(8, 8), c = layout.CellCentre(7, 9);
    struct Case {
        const char* where;
        Vec3 at;
        float yaw, roll;
    };
    const Case cases[] = {
        {"roof, tile centre", a, 0, 180},
        {"roof, seam", (a + b) * 0.5f, 0, 180},
        {"roof, seam, across", (a + b) * 0.5f, 90, 180},
        {"roof, three tiles", (a + b + c) / 3.0f, 30, 180},
        {"roof, seam, slanted", (a + b) * 0.5f, 60, 180},
        {"side, seam", (a + b) * 0.5f, 0, 90},
        {"side, three tiles", (a + b + c) / 3.0f, 90, -90},
    };
    for (const Case& k : cases) {
        tests::bots::BotsTestWorld w;
        w.composer->ToggleTriggers(true);
        w.composer->UpdateDifficulty(9);
        game::Bots::Bot* bot = w.spawn->SpawnBot(game::Bots::BotSpawnContext{
            "BotRacer", k.at + Vec3(0, 1.2f, 0), nullptr, math::Euler(0, k.yaw, k.roll)});
        ASSERT_NE(bot, nullptr);
        bool fell = false;
        auto sub = w.controller->FellDown.Subscribe([&](game::Bots::Bot*) { fell = true; });
        for (int frame = 0; frame < 60 * 6 && !fell; ++frame)
            w.tw.Step();
        EXPECT_TRUE(fell) << k.where << ": still lying at y "
                          << (fell ? 0.f : bot->GetTransform().Position().y) << " after 6 s";
    }
}

} // namespace
