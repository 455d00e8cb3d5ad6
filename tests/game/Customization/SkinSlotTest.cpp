// The skin slot: body swaps carry the worn wheels, wheel changes leave one model per holder, an empty
// slot ignores wheel changes.
#include "game/Bots/SkinSlot.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Customization/Skin.h"
#include "game/Customization/SkinTemplates.h"
#include "game/Customization/WheelSkin.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game::Bots {
namespace {

using game::Customization::Skin;

// Each test builds its own world with one car object that carries the slot. The slot pointer is
// borrowed from that world, so it is good only while the fixture lives.
struct SlotFixture {
    tests::support::TestWorld tw;
    SkinSlot* slot = nullptr;

    SlotFixture() {
        // The templates go in first because Body looks them up by name.
        game::Customization::SkinTemplates::Register(tw.World().Templates());
        slot = &tw.World().CreateObject("Car").AddComponent<SkinSlot>();
    }
    // The name must be a registered template whose object has a Skin, as both results are
    // dereferenced unchecked.
    Skin& Body(const char* name) { return *tw.World().Instantiate(name)->GetComponent<Skin>(); }
    // the template names of the wheel models in each holder, in the slot's order
    static std::vector<std::vector<std::string>> Wheels(const Skin& skin) {
        std::vector<std::vector<std::string>> out;
        for (auto* holder : skin.WheelHolders()) {
            // A holder without models still adds an empty list, so comparing with Each also checks
            // the number of holders.
            out.emplace_back();
            for (auto* model : SkinSlot::WheelModels(*holder))
                out.back().push_back(model->Name());
        }
        return out;
    }
    // The 4 cannot turn into an inner list, so the braces mean a count and a value:
    // Each("WheelStar") is four lists of one name.
    static std::vector<std::vector<std::string>> Each(const std::string& name) { return {4, {name}}; }
};

TEST(SkinSlotTest, ABodySwapCarriesTheWornWheelsAndDropsTheNewBodysOwn) {
    SlotFixture f;
    Skin& first = f.Body("BodyRoadster");
    f.slot->SetSkin(first);
    EXPECT_EQ(f.slot->CurrentSkin(), &first);
    EXPECT_EQ(SlotFixture::Wheels(first), SlotFixture::Each("WheelClassic"))
        << "an empty slot keeps the body's own";
    EXPECT_EQ(first.GetTransform().Parent(), &f.slot->GetTransform());
    EXPECT_EQ(first.GetTransform().LocalPosition(), engine::Vec3(0, -0.5f, 0));

    // Star wheels differ from the classic ones the van brings, so the names after the swap tell
    // carried wheels from the body's own.
    f.slot->SetWheels("WheelStar", true);
    Skin& second = f.Body("BodyVan"); // comes with classic wheels of its own
    f.slot->SetSkin(second);
    // No frame runs after the swap, so SetSkin itself has to mark the old body destroyed.
    EXPECT_TRUE(first.GetGameObject().IsDestroyed());
    EXPECT_EQ(f.slot->CurrentSkin(), &second);
    EXPECT_EQ(SlotFixture::Wheels(second), SlotFixture::Each("WheelStar"));
    for (auto* holder : second.WheelHolders())
        for (auto* model : SkinSlot::WheelModels(*holder)) {
            // The same mirrored x scale is expected on left and right wheels alike.
            EXPECT_EQ(model->GetTransform().LocalScale(), engine::Vec3(-1, 1, 1));
            EXPECT_EQ(model->GetTransform().LocalPosition(), engine::Vec3(0));
        }
}

TEST(SkinSlotTest, WheelChangesLeaveOneModelPerHolderAndNeedABody) {
    SlotFixture f;
    f.slot->SetWheels("WheelStar", true); // no body: nothing happens
    f.slot->SetFrontWheelsRotation({0, 45, 0});
    EXPECT_TRUE(f.tw.Log().ContainsError("SetFrontWheelsRotation needs a body in the slot"));
    EXPECT_EQ(f.slot->CurrentSkin(), nullptr);

    Skin& body = f.Body("BodyPickup");
    f.slot->SetSkin(body);
    f.slot->SetWheels("WheelSlick", true);
    // Two replacements without a frame between them: the slick models must already be missing from
    // WheelModels when this call returns.
    f.slot->SetWheels("WheelStar", true);
    EXPECT_EQ(SlotFixture::Wheels(body), SlotFixture::Each("WheelStar"));
    f.slot->SetWheels("WheelSport", false); // without replacement the new model goes beside the old one
    EXPECT_EQ(SlotFixture::Wheels(body),
              (std::vector<std::vector<std::string>>(4, {"WheelStar", "WheelSport"})));

    f.slot->SetFrontWheelsRotation({0, 45, 0});
    EXPECT_NEAR(body.WheelFrontLeft()->LocalEulerAngles().y, 45, 1e-3f);
    EXPECT_NEAR(body.WheelFrontRight()->LocalEulerAngles().y, 45, 1e-3f);
    // The back wheel is the control, staying at 0 while the front pair takes the 45 degrees.
    EXPECT_NEAR(body.WheelBackLeft()->LocalEulerAngles().y, 0, 1e-3f);
    f.slot->RemoveSkin();
    EXPECT_EQ(f.slot->CurrentSkin(), nullptr);
    EXPECT_TRUE(body.GetGameObject().IsDestroyed());
}

} // namespace
} // namespace game::Bots
