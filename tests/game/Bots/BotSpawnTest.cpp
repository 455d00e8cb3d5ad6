// Spawning and despawning bots, their scopes and score records, the development key and the names asset.
#include "engine/physics/Rigidbody.h"
#include "game/Core/ScoreData.h"
#include "tests/game/Bots/BotsTestWorld.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

using namespace engine;
using game::Bots::BotsNameContainer;
using tests::bots::BotsTestWorld;
using tests::bots::BotsTestWorldOptions;

// The tests here add their own floor or do without one. The settings text stays empty, so the
// record's defaults apply.
BotsTestWorldOptions NoArena() {
    BotsTestWorldOptions o;
    o.arena = false;
    return o;
}

// Nothing is stepped in this test, so all that is checked must already be in place when Spawn
// returns.
TEST(BotSpawn, ABotComesWithItsScopeRecordWheelsAndModifiers) {
    BotsTestWorld w(NoArena());
    std::vector<game::Bots::Bot*> spawned;
    // Subscribed before the spawn, because the event has to report this bot exactly once.
    auto sub = w.spawn->Spawned.Subscribe([&](game::Bots::Bot* bot) { spawned.push_back(bot); });
    auto* bot = w.Spawn({1, 2, 3}, 0, false, "BotHauler");
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(spawned, std::vector<game::Bots::Bot*>{bot});
    EXPECT_EQ(w.spawn->SpawnedBots(), std::vector<game::Bots::Bot*>{bot});
    ASSERT_NE(bot->MovementController(), nullptr);
    ASSERT_NE(bot->StateMachine(), nullptr);
    ASSERT_NE(bot->ScoreData(), nullptr);
    EXPECT_EQ(bot->ScoreData()->ID, bot->InstanceId());
    EXPECT_NE(bot->ScoreData()->ID, 1);
    EXPECT_FALSE(bot->ScoreData()->IsPlayer);
    EXPECT_EQ(bot->ScoreData()->Score.Value(), 0);
    // regex_match needs the whole string to fit: one of the three names the world binds, then two
    // digits from 20 to 49. Nova20 and Turbo49 pass, while Nova50 or Nova200 would fail.
    EXPECT_TRUE(
        std::regex_match(bot->ScoreData()->Name, std::regex("(Nova|Blaze|Turbo)(2[0-9]|3[0-9]|4[0-9])")))
        << bot->ScoreData()->Name;
    EXPECT_EQ(bot->FrontLeftWheelValue(), bot->FrontLeftWheelInstance());
    EXPECT_EQ(bot->BackRightWheelValue(), bot->BackRightWheelInstance());
    EXPECT_EQ(bot->MovementSensors()->SecondRayModifier(),
              w.settings.BotsDifficultyRaycastLenghtModifiers()[0]);
    EXPECT_EQ(bot->StateMachine()->Current(), nullptr) << "a level's bot waits for the release";
    // Exact equality is possible because no physics step has run, so gravity has not moved the bot
    // yet.
    EXPECT_EQ(bot->GetTransform().Position(), Vec3(1, 2, 3));
}

// Sixty draws sample the random number. Each bot is despawned before the next spawn, so one is
// alive at a time.
TEST(BotSpawn, NamesNumbersStayWithin20To49) {
    BotsTestWorld w(NoArena());
    std::set<int> numbers;
    for (int i = 0; i < 60; ++i) {
        // Ten positions to a row, 3 units apart: i = 37 gives x = 21 and, by integer division, z =
        // 9.
        auto* bot = w.Spawn({float(i % 10) * 3, 2, float(i / 10) * 3});
        std::string name = bot->ScoreData()->Name;
        // The number starts at the first digit: for Blaze37 that is index 5, and stoi reads 37.
        numbers.insert(std::stoi(name.substr(name.find_first_of("0123456789"))));
        w.spawn->DespawnBot(*bot);
    }
    // A std::set is sorted, so checking its smallest and largest entries bounds all the numbers in
    // between.
    EXPECT_GE(*numbers.begin(), 20);
    EXPECT_LE(*numbers.rbegin(), 49);
}

TEST(BotSpawn, LevelSpawnGoesUnderTheSpawnPointAndTurnsOverOneSecond) {
    BotsTestWorld w(NoArena());
    w.AddFloor({0, 0, 0}, {30, 1, 30});
    // This calls the level overload directly instead of the world's Spawn helper, since the parent
    // and the gradual turn belong to this path.
    auto* bot =
        w.spawn->SpawnBot(game::Bots::BotStaticData{"BotBuggy", 1}, {2, 0.1f, 2}, math::Euler(0, 90, 0));
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->GetTransform().Parent(), w.spawn->SpawnPoint());
    // The turn lasts one second, and the extra 0.1 s lets it finish. The check then allows 2
    // degrees, as the bot also stands on a simulated floor meanwhile.
    w.tw.StepSeconds(1.1);
    EXPECT_NEAR(math::EulerAngles(bot->GetTransform().Rotation()).y, 90.0f, 2.0f);
}

TEST(BotSpawn, DespawnExitsTheMachineReportsAndDestroys) {
    BotsTestWorld w(NoArena());
    w.AddFloor({0, 0, 0}, {30, 1, 30});
    auto* a = w.Spawn({0, 0.1f, 0}, 0, true);
    auto* b = w.Spawn({4, 0.1f, 0}, 0, true);
    // Long enough to pass the half second of the start state, so both bots are in the driving
    // state when one is removed.
    w.tw.StepSeconds(0.7);
    ASSERT_NE(a->StateMachine()->Current(), nullptr);
    std::vector<game::Bots::Bot*> gone;
    // The listener runs inside DespawnBot and reads the score record there, so the event must fire
    // before the bot's scope ends. The check after the call finds that scope gone.
    auto sub = w.spawn->DeSpawned.Subscribe([&](game::Bots::Bot* bot) {
        gone.push_back(bot);
        EXPECT_EQ(bot->ScoreData()->ID, bot->InstanceId()) << "listeners still read the record";
    });
    w.spawn->DespawnBot(*a);
    EXPECT_EQ(gone, std::vector<game::Bots::Bot*>{a});
    EXPECT_EQ(w.spawn->SpawnedBots(), std::vector<game::Bots::Bot*>{b});
    // Both reads of the removed bot come before the world is stepped again; from then on only the
    // other bot is used.
    EXPECT_TRUE(a->GetGameObject().IsDestroyed());
    EXPECT_FALSE(a->HasScope());
    w.tw.StepSeconds(1); // the other bot drives on, nothing reaches the gone one
    EXPECT_TRUE(b->HasScope());
    EXPECT_NE(BotsTestWorld::MovementState(*b), nullptr);
}

TEST(BotSpawn, GKeySpawnsABotThatDrivesAtOnce) {
    BotsTestWorld w(NoArena());
    w.AddFloor({0, 0, 0}, {40, 1, 40});
    w.tw.Input().PressKey(input::Key::G);
    // The key is held over two steps, yet one bot is expected: a held key must not spawn again on
    // the next frame.
    w.tw.Step(2);
    w.tw.Input().ReleaseKey(input::Key::G);
    w.tw.Step();
    auto bots = w.spawn->SpawnedBots();
    ASSERT_EQ(bots.size(), 1u);
    EXPECT_NE(bots[0]->StateMachine()->Current(), nullptr);
    w.tw.StepSeconds(2);
    EXPECT_NE(bots[0]->StateMachine()->Current(), nullptr);
    // A running state alone would not show that the bot moves, so its speed is checked after two
    // seconds on a floor with room to drive.
    EXPECT_GT(math::Magnitude(bots[0]->Rigidbody()->Velocity()), 1.0f);
}

// The error column is a piece of text to find in the message, not the whole message. The last case
// is cut-off JSON, where the message has to carry the source name passed to LoadFromText.
TEST(BotsNames, AssetChecks) {
    struct Case {
        const char* text;
        bool ok;
        const char* error;
    } cases[] = {
        {R"({"Names": ["Nova", "Blaze"]})", true, ""},
        {R"({"Names": []})", false, "Names: expected at least one name"},
        {R"({})", false, "Names: expected a value"},
        {R"({"Names": ["Nova", ""]})", false, "Names[1]: expected a non-empty name"},
        {R"({"Names": [3]})", false, "Names[0]"},
        {R"(["Nova"])", false, "expected an object"},
        {R"({"Names": ["Nova")", false, "BotsNameContainer.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from a known name exposes a partial load: in the case with an empty second
        // name, the valid Nova before it must not get in either.
        BotsNameContainer names({"Kept"});
        auto error = BotsNameContainer::LoadFromText(c.text, "BotsNameContainer.json", names);
        EXPECT_EQ(!error, c.ok);
        if (error) {
            EXPECT_NE(error->find(c.error), std::string::npos) << *error;
            EXPECT_EQ(names.Names(), std::vector<std::string>{"Kept"}) << "a bad file changes nothing";
        }
    }
}

TEST(BotsNames, ShippedAssetHasThirtyDistinctNames) {
    BotsNameContainer names;
    // The path depends on HD_REPO_DIR. If the build does not define it, it is the current
    // directory, and the test must then run from the repository root.
    auto error =
        BotsNameContainer::LoadFromFile(std::string(HD_REPO_DIR) + "/assets/BotsNameContainer.json", names);
    ASSERT_FALSE(error) << *error;
    std::set<std::string> distinct(names.Names().begin(), names.Names().end());
    EXPECT_GE(distinct.size(), 30u);
    // The set drops duplicates, so equal sizes prove that no name occurs twice.
    EXPECT_EQ(distinct.size(), names.Names().size());
}

} // namespace
