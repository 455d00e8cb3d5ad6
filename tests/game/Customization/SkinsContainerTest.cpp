// The body and wheel catalogue: the shipped asset and its templates, and what a bad file is told.
#include "game/Customization/SkinsContainer.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Customization/Skin.h"
#include "game/Customization/SkinTemplates.h"
#include "game/Customization/WheelSkin.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace game::Customization {
namespace {

// The names the loader accepts come from the same class that registers the templates, so a
// catalogue entry cannot pass here with a name that class does not list.
SkinsContainer::KnownTemplates Known() {
    return {SkinTemplates::BodyNames(), SkinTemplates::WheelNames()};
}

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
// returns one. The streamed *error is evaluated only when the check fails, which is when there is
// an error to read.
SkinsContainer Shipped() {
    SkinsContainer skins;
    auto error = SkinsContainer::LoadFromFile(std::string(HD_ASSETS_SOURCE_DIR) + "/SkinsContainer.json",
                                              skins, Known());
    EXPECT_EQ(error, std::nullopt) << *error;
    return skins;
}

TEST(SkinsContainerTest, TheShippedCatalogueHasEnoughOfEveryKind) {
    SkinsContainer skins = Shipped();
    EXPECT_GE(skins.Skins().size(), 14u);
    EXPECT_GE(skins.Wheels().size(), 8u);
    // Sets drop repeats, so their sizes count the different types and not the entries.
    std::set<SkinType> bodyTypes, wheelTypes;
    for (const auto& s : skins.Skins())
        bodyTypes.insert(s.SkinType);
    for (const auto& w : skins.Wheels())
        wheelTypes.insert(w.SkinType);
    EXPECT_EQ(bodyTypes.size(), 3u) << "bodies of every type: Default, Legendary, VIP";
    EXPECT_EQ(wheelTypes.size(), 3u);
    // a fresh record owns bodies 0 and 1 and wheel kinds 0 and 1: they cost nothing
    EXPECT_EQ(skins.Skins()[1].Price, 0);
    EXPECT_EQ(skins.Wheels()[1].Price, 0);
    // With an empty list the loop below would pass without checking anything, so the test stops
    // here.
    ASSERT_FALSE(skins.BotSkinDatas().empty());
    // A bot's Id is an index into Skins, and its Name has to equal the prefab of the body at that
    // index.
    for (const BotSkinData& bot : skins.BotSkinDatas())
        EXPECT_EQ(bot.Name, skins.Skins()[size_t(bot.Id)].SkinPrefab);
    EXPECT_FALSE(skins.BotPaints().empty());
    // The fixed seed repeats the same draws on every run, so a failure can be reproduced.
    engine::Random random(7);
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(skins.GetRandomBotSkinData(random), nullptr);
    // Ids are list positions, so with 14 bodies the last valid Id is 13 and 14 is the first to
    // give null. The next check takes the other end, just below 0.
    EXPECT_EQ(skins.GetSkinDataById(int(skins.Skins().size())), nullptr);
    EXPECT_EQ(skins.GetWheelDataById(-1), nullptr);
}

// Every body is rigged for the car: four holders, each with one wheel model of its own, the front ones on
// pivots of their own, the wheel models depth first front-left, front-right, back-left, back-right, and 2 to
// 4 launch places.
TEST(SkinsContainerTest, EveryBodyTemplateIsRiggedForTheCar) {
    tests::support::TestWorld tw;
    SkinTemplates::Register(tw.World().Templates());
    for (const std::string& name : SkinTemplates::WheelNames()) {
        engine::scene::GameObject* wheel = tw.World().Instantiate(name);
        ASSERT_NE(wheel, nullptr) << name;
        EXPECT_NE(wheel->GetComponent<WheelSkin>(), nullptr) << name;
    }
    for (const std::string& name : SkinTemplates::BodyNames()) {
        engine::scene::GameObject* go = tw.World().Instantiate(name);
        ASSERT_NE(go, nullptr) << name;
        Skin* skin = go->GetComponent<Skin>();
        ASSERT_NE(skin, nullptr) << name;
        // The count covers the holders as a list; the named front-left and front-right holders are
        // looked at separately below.
        ASSERT_EQ(skin->WheelHolders().size(), 4u) << name;
        for (auto* holder : skin->WheelHolders()) {
            int models = 0;
            // Only direct children are counted, so a wheel model nested deeper in the holder would
            // not make up for a missing one.
            for (int i = 0; i < holder->ChildCount(); ++i)
                models += holder->GetChild(i)->GetGameObject().GetComponent<WheelSkin>() ? 1 : 0;
            EXPECT_EQ(models, 1) << name;
        }
        // The front holders need separate parents, and the next check also rules out the model
        // itself as the left one's parent.
        EXPECT_NE(skin->WheelFrontLeft()->Parent(), skin->WheelFrontRight()->Parent()) << name;
        EXPECT_NE(skin->WheelFrontLeft()->Parent(), skin->Model()) << name;
        // The order of this list matters as well as its size: the checks below tie each index to a
        // corner of the car. The size is asserted first because they index up to 3.
        auto models = go->GetComponentsInChildren<WheelSkin>(true);
        ASSERT_EQ(models.size(), 4u) << name;
        // Positions are taken into the body's own space, so the signs do not depend on where the
        // body stands: negative x is left and positive z is front.
        auto local = [&](WheelSkin* w) {
            return go->GetTransform().InverseTransformPoint(w->GetTransform().Position());
        };
        EXPECT_TRUE(local(models[0]).x < 0 && local(models[0]).z > 0) << name << ": front-left first";
        EXPECT_TRUE(local(models[1]).x > 0 && local(models[1]).z > 0) << name;
        EXPECT_TRUE(local(models[2]).x < 0 && local(models[2]).z < 0) << name;
        EXPECT_TRUE(local(models[3]).x > 0 && local(models[3]).z < 0) << name;
        const size_t places = skin->MissileLaunchPlaces().size();
        EXPECT_TRUE(places >= 2 && places <= 4) << name << " has " << places << " launch places";
        EXPECT_NE(skin->Paint(), nullptr) << name;
    }
}

// Each case is a whole catalogue text paired with a part of the error it must produce. The loader
// has to name the list, the index and the field where there is one, and leave the target catalogue
// alone.
TEST(SkinsContainerTest, BadFilesNameTheEntryAndTheField) {
    // This body and the wheel below are valid entries, so a case built from them fails only for
    // what it changes.
    const std::string body =
        R"({"Id": 0, "Price": 0, "Icon": "BodyRoadster", "SkinType": 0, "SkinPrefab": "BodyRoadster"})";
    const std::string wheel =
        R"({"Id": 0, "Price": 0, "Icon": "WheelClassic", "SkinType": 0, "SkinPrefab": "WheelClassic"})";
    // Each argument is the inside of a JSON array: entries are joined by commas, and an empty
    // string gives an empty list.
    auto file = [&](const std::string& skins, const std::string& wheels, const std::string& bots) {
        return R"({"Skins": [)" + skins + R"(], "Wheels": [)" + wheels + R"(], "BotSkinDatas": [)" + bots +
               "]}";
    };
    struct Case {
        std::string text;
        const char* message;
    };
    // In the first case the second body has Id 2 at position 1, hence "expected 1". In the second
    // there is one body, so 0 is the only valid bot Id and 3 is refused. The SkinType case also
    // has an Icon that names no template, yet the message must still name SkinType. The last two
    // tell an empty Skins list from an absent one.
    const Case cases[] = {
        {file(body + "," +
                  R"({"Id": 2, "Price": 5, "Icon": "BodyBuggy", "SkinType": 0, "SkinPrefab": "BodyBuggy"})",
              wheel, R"({"Id": 0})"),
         "SkinsContainer.json: Skins[1].Id: expected 1, the entry's position in its list (got 2"},
        {file(body, wheel, R"({"Id": 0}, {"Id": 3})"),
         "SkinsContainer.json: BotSkinDatas[1].Id: expected the position of a body in Skins (0..1 exclusive; "
         "got 3)"},
        {file(body, wheel, ""), "SkinsContainer.json: BotSkinDatas: expected at least one bot body"},
        {file(body,
              R"({"Id": 0, "Price": 0, "Icon": "WheelClassic", "SkinType": 0, "SkinPrefab": "WheelSquare"})",
              R"({"Id": 0})"),
         "SkinsContainer.json: Wheels[0].SkinPrefab: expected one of the wheel templates"},
        {file(R"({"Id": 0, "Price": 0, "Icon": "Picture", "SkinType": 3, "SkinPrefab": "BodyRoadster"})",
              wheel, R"({"Id": 0})"),
         "SkinsContainer.json: Skins[0].SkinType: expected"},
        {file(R"({"Id": 0, "Price": 0, "Icon": "Picture", "SkinType": 0, "SkinPrefab": "BodyRoadster"})",
              wheel, R"({"Id": 0})"),
         "SkinsContainer.json: Skins[0].Icon: expected one of the template to draw"},
        {R"({"Skins": [], "Wheels": [)" + wheel + R"(], "BotSkinDatas": [{"Id": 0}]})",
         "SkinsContainer.json: Skins: expected at least one body template"},
        {R"({"Wheels": [)" + wheel + R"(], "BotSkinDatas": [{"Id": 0}]})",
         "SkinsContainer.json: Skins: expected"},
    };
    for (const Case& c : cases) {
        // The catalogue starts with one default body, so a failed load that emptied it would show
        // as size 0 below.
        SkinsContainer skins(std::vector<SkinStaticData>(1), {}, {});
        auto error = SkinsContainer::LoadFromText(c.text, "SkinsContainer.json", skins, Known());
        // Asserted because the next line dereferences the error.
        ASSERT_NE(error, std::nullopt) << c.text;
        // A substring search, so the expected messages may stop before the end of the full text.
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
        EXPECT_EQ(skins.Skins().size(), 1u) << "a bad file leaves the catalogue as it was";
    }
}

} // namespace
} // namespace game::Customization
