// The effects table: the shipped one loads; broken ones are errors naming the file, the field and what
// was expected; a name the table lacks plays nothing.
#include "game/Core/FxContainer.h"
#include "tests/game/Missiles/MissilesTestWorld.h"

#include <gtest/gtest.h>

namespace {

using game::Core::FxContainer;

// Loads effect tables, which map the names the game plays to effect templates, and then plays
// effects through the manager in a test world. The shipped table must load against the registered
// templates and hold all the required names. Broken tables must return an error and leave the
// container as it was. The manager test follows the effects over simulated time until they are
// removed.
TEST(FxContainer, TheShippedTableNamesTheRegisteredEffects) {
    FxContainer fx;
    auto error = FxContainer::LoadFromFile(std::string(HD_ASSETS_SOURCE_DIR) + "/FxContainer.json",
                                           game::Missiles::MissileTemplates::EffectNames(), fx);
    ASSERT_FALSE(error) << *error;
    for (const char* name : FxContainer::RequiredNames)
        EXPECT_NE(fx.Find(name), nullptr) << name;
}

// The expected text is matched as a substring. The third table is well formed but lacks
// MissileDisappear, so a missing required name is an error too.
TEST(FxContainer, BrokenTablesAreErrorsNamingFileFieldAndExpectation) {
    const std::vector<std::string> known = {"Fx/Hit", "Fx/Puff"};
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"{}", "Fx.json: Effect: expected an array (required field is missing)"},
        {"[1]", "Fx.json"},
        {R"({"Effect":[{"Name":"MissileHit","Prefab":"Fx/Hit"}]})",
         "Effect: expected an entry named MissileDisappear"},
        {R"({"Effect":[{"Name":"MissileHit","Prefab":"Fx/Hit"},{"Name":"MissileDisappear","Prefab":"Fx/Boom"}]})",
         "Effect[1].Prefab: expected one of the effect templates Fx/Hit, Fx/Puff (got \"Fx/Boom\")"},
        {R"({"Effect":[{"Name":"","Prefab":"Fx/Hit"}]})", "Effect[0].Name: expected the name the game plays"},
        {R"({"Effect":[{"Name":"MissileHit"}]})", "Effect[0].Prefab: expected a value"},
        {R"({"Effect":[7]})", "Effect[0]: expected an object with Name and Prefab"},
    };
    for (const Case& c : cases) {
        // Holds one entry beforehand, so a load that cleared the table before failing would show
        // as size 0.
        FxContainer fx(std::vector<game::Core::EffectData>{{"Kept", "Fx/Hit"}});
        auto error = FxContainer::LoadFromText(c.text, "Fx.json", known, fx);
        ASSERT_TRUE(error) << c.text;
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
        EXPECT_EQ(fx.Effects().size(), 1u); // untouched
    }
}

// The two effects start 2 s apart. At 5.1 s the first is past its five seconds while the second is
// 3.1 s old, and at 7.1 s both are gone. An unknown name returns null and is logged.
TEST(FxManager, PlaysEffectsByNameAndRemovesThemFiveSecondsLater) {
    tests::missiles::MissilesTestWorld w(1);
    auto* hit = w.fx->PlayEffect({1, 2, 3}, "MissileHit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetTransform().Position(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(game::Core::FxManager::Instance(), w.fx.get());
    EXPECT_EQ(w.fx->PlayEffect({0, 0, 0}, "Nope"), nullptr);
    EXPECT_TRUE(w.Tw().Log().Contains("No effect named Nope in the effects table"));
    w.Tw().StepSeconds(2);
    w.fx->PlayMissileDisappear({0, 1, 0});
    EXPECT_EQ(w.fx->PendingCount(), 2u);
    w.Tw().StepSeconds(3.1);
    EXPECT_EQ(w.EffectCount(game::Missiles::MissileTemplates::HitName), 0);
    EXPECT_EQ(w.EffectCount(game::Missiles::MissileTemplates::DisappearName), 1);
    w.Tw().StepSeconds(2);
    EXPECT_EQ(w.fx->PendingCount(), 0u);
    EXPECT_EQ(w.EffectCount(game::Missiles::MissileTemplates::DisappearName), 0);
}

} // namespace
