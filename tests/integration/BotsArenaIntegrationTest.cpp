// Three bots on the shipped arena, headless, for 60 s of game time with the tiles reacting: they drive,
// leave sinking tiles behind, and every one that drops below the floor is despawned and reported once.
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

} // namespace
