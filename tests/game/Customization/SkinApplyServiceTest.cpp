// Dressing the player's car: the start-up order, repeated previews, a body swap with custom wheels and
// loaded missiles, and the car's physics driving the new body's parts.
#include "game/Customization/Services/SkinApplyService.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Bots/SkinSlot.h"
#include "game/Customization/Services/SavedSkinStandIn.h"
#include "game/Customization/Skin.h"
#include "game/Customization/SkinTemplates.h"
#include "game/Customization/SkinsContainer.h"
#include "game/Missiles/MissileLaunchPlace.h"
#include "game/PlayerLogic/PlayerMissilesPlacesReApplyService.h"
#include "tests/game/Vehicle/CarFixture.h"

#include <gtest/gtest.h>

namespace game::Customization {
namespace {

// Builds the car, the catalogue and both services, and records the ids the apply service emits.
// The missile service comes before the apply service, which is constructed from it. The
// subscriptions are the last members, so they end before the service and the lists they write to.
struct ApplyFixture {
    cartest::CarFixture car;
    SkinsContainer skins;
    std::unique_ptr<game::PlayerLogic::PlayerMissilesPlacesReApplyService> missiles;
    std::unique_ptr<SkinApplyService> service;
    std::vector<int> skinApplied, wheelsApplied;
    engine::rx::Disposable subs[2];

    ApplyFixture() {
        // The asset directory comes from a build macro, so loading doesn't depend on the directory
        // the test runs from.
        auto error =
            SkinsContainer::LoadFromFile(std::string(HD_ASSETS_SOURCE_DIR) + "/SkinsContainer.json", skins,
                                         {SkinTemplates::BodyNames(), SkinTemplates::WheelNames()});
        // The message after the check is built only when it fails, so the empty optional isn't
        // dereferenced on success.
        EXPECT_EQ(error, std::nullopt) << *error;
        missiles = std::make_unique<game::PlayerLogic::PlayerMissilesPlacesReApplyService>(*car.player);
        service = std::make_unique<SkinApplyService>(*car.player, skins, *missiles, car.tw.World());
        // Subscribing before any dressing means the ids applied at start-up are recorded as well.
        subs[0] = service->SkinApplied().Subscribe([this](int id) { skinApplied.push_back(id); });
        subs[1] = service->WheelsApplied().Subscribe([this](int id) { wheelsApplied.push_back(id); });
    }
    game::Bots::SkinSlot& Slot() { return *car.player->SkinsSlot(); }
    // Searches the objects under the slot and doesn't ask the slot what it holds, so a body left
    // behind by a swap would be counted.
    std::vector<Skin*> BodiesOnTheCar() { return Slot().GetGameObject().GetComponentsInChildren<Skin>(true); }
    // Returns the model's name only when the holder has exactly one. Otherwise it returns a text
    // such as "(2 models)", so a failed comparison shows the count.
    std::string WheelKind(engine::scene::Transform* holder) {
        auto models = game::Bots::SkinSlot::WheelModels(*holder);
        return models.size() == 1 ? models[0]->Name() : "(" + std::to_string(models.size()) + " models)";
    }
    // Plays the arrival of saved player data. The data and the object that handles it are gone
    // when this returns, so the car must be fully dressed within the call.
    void StartUp(int body, int wheels) {
        game::Infrastructure::GamePlayerData data;
        data.SkinsSaveData.CurrentSkinId = body;
        data.SkinsSaveData.CurrentWheelId = wheels;
        SavedSkinStandIn(*service, skins).PlayerDataInitialized(data);
    }
};

TEST(SkinApplyServiceTest, StartUpPutsTheSavedBodyAndWheelsOnInPlaceOfThePlaceholder) {
    ApplyFixture f;
    ASSERT_EQ(f.BodiesOnTheCar().size(), 1u) << "the car template shows a placeholder body";
    Skin* placeholder = f.BodiesOnTheCar()[0];
    EXPECT_EQ(f.Slot().CurrentSkin(), nullptr) << "which the slot does not hold";
    f.StartUp(4, 1);
    ASSERT_EQ(f.BodiesOnTheCar().size(), 1u);
    EXPECT_TRUE(placeholder->GetGameObject().IsDestroyed());
    Skin* body = f.Slot().CurrentSkin();
    ASSERT_NE(body, nullptr);
    // Saved ids are positions in the catalogue lists, so body 4 is the entry at index 4.
    EXPECT_EQ(body->GetGameObject().Name(), f.skins.Skins()[4].SkinPrefab);
    for (auto* holder : body->WheelHolders())
        EXPECT_EQ(f.WheelKind(holder), f.skins.Wheels()[1].SkinPrefab);
    EXPECT_EQ(f.skinApplied, std::vector<int>{4});
    EXPECT_EQ(f.wheelsApplied, std::vector<int>{1});
    EXPECT_EQ(f.car.player->Skin(), body);
}

TEST(SkinApplyServiceTest, ARepeatedPreviewDoesNothingAndEmitsNothing) {
    ApplyFixture f;
    f.StartUp(0, 0);
    f.service->PreviewSkin(3, false);
    // Keeping the pointer shows that the second preview leaves the same body in place and doesn't
    // build an identical new one.
    Skin* body = f.Slot().CurrentSkin();
    f.service->PreviewSkin(3, false);
    f.service->PreviewWheels(2, false);
    f.service->PreviewWheels(2, false);
    EXPECT_EQ(f.Slot().CurrentSkin(), body);
    // The leading 0 in both lists comes from start-up; each pair of equal previews adds one id,
    // not two.
    EXPECT_EQ(f.skinApplied, (std::vector<int>{0, 3}));
    EXPECT_EQ(f.wheelsApplied, (std::vector<int>{0, 2}));
    f.service->PreviewSkin(99, false); // outside the catalogue: an error line, nothing changes
    EXPECT_EQ(f.Slot().CurrentSkin(), body);
    EXPECT_TRUE(f.car.tw.Log().ContainsError("No car body 99 in the catalogue (" +
                                             std::to_string(f.skins.Skins().size()) + " bodies)"));
}

// Body 0 with wheel kind 2, then body 5: body 5 wears wheel kind 2, the car's physics drives body 5's parts
// (the front holders steer on their own pivots and every wheel spins), and the loaded missiles sit on
// body 5's launch places.
TEST(SkinApplyServiceTest, ABodySwapKeepsTheWheelsTheMissilesAndTheDriving) {
    ApplyFixture f;
    f.StartUp(0, 0);
    // The wheel kind is chosen on the old body and not again after the swap, so the new body can
    // only get it from what the service carries over.
    f.service->PreviewWheels(2, false);
    std::vector<engine::scene::GameObject*> loaded;
    for (auto* place : f.car.player->MissileLaunchPlaces()) {
        loaded.push_back(&f.car.tw.World().CreateObject("Missile", &place->GetTransform()));
        // The small offset makes the move visible: the zero local position expected later appears
        // only if the missile is placed anew on its launch place.
        loaded.back()->GetTransform().SetLocalPosition({0, 0.1f, 0});
    }
    ASSERT_EQ(loaded.size(), 2u);
    f.service->PreviewSkin(5, false);
    Skin* body = f.Slot().CurrentSkin();
    ASSERT_EQ(body->GetGameObject().Name(), f.skins.Skins()[5].SkinPrefab);
    for (auto* holder : body->WheelHolders())
        EXPECT_EQ(f.WheelKind(holder), f.skins.Wheels()[2].SkinPrefab);
    const auto places = body->MissileLaunchPlaces();
    // Order is kept, so the missile from the i-th old launch place sits on the i-th new one.
    for (size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i]->GetTransform().Parent(), &places[i]->GetTransform()) << i;
        EXPECT_EQ(loaded[i]->GetTransform().LocalPosition(), engine::Vec3(0));
    }
    auto& vehicle = f.car.Car();
    // The vehicle must now refer to the new body's parts, because those of the old body went with
    // it.
    EXPECT_EQ(vehicle.VehicleBody(), body->Body());
    EXPECT_EQ(vehicle.FrontLeftWheel(), body->WheelFrontLeft());
    EXPECT_EQ(vehicle.BackRightWheel(), body->WheelBackRight());
    f.car.Drive(45, 1.0f);
    // Steering turns the holder's parent and rolling turns the holder itself, so the two are read
    // from different transforms. DeltaAngle makes the angle signed: a reading of 350 degrees
    // counts as -10 and fails, so both front wheels must turn to the positive side.
    EXPECT_GT(engine::math::DeltaAngle(0, body->WheelFrontLeft()->Parent()->LocalEulerAngles().y), 5);
    EXPECT_GT(engine::math::DeltaAngle(0, body->WheelFrontRight()->Parent()->LocalEulerAngles().y), 5);
    for (auto* holder : body->WheelHolders())
        EXPECT_GT(engine::math::Angle(holder->LocalRotation(), engine::math::Identity()), 1.0f);
    EXPECT_EQ(f.BodiesOnTheCar().size(), 1u);
}

TEST(SkinApplyServiceTest, MissilesWithoutRoomOnTheNewBodyAreDropped) {
    ApplyFixture f;
    f.StartUp(6, 0); // the van: four launch places
    // One missile goes on each place, so the van starts with four.
    for (auto* place : f.car.player->MissileLaunchPlaces())
        f.car.tw.World().CreateObject("Missile", &place->GetTransform());
    f.service->PreviewSkin(3, false); // the kart: two
    // Counts the children of the new body's launch places, which gives the number of missiles that
    // found room: two of the four.
    int kept = 0;
    for (auto* place : f.car.player->MissileLaunchPlaces())
        kept += place->GetTransform().ChildCount();
    EXPECT_EQ(kept, 2);
    EXPECT_TRUE(f.car.tw.Log().ContainsError(
        "The new body has 2 launch places for 4 loaded missiles; missile 3 is dropped"));
    // The missiles that didn't fit must not stay in the service's detached list either, where they
    // would still count as waiting for a place.
    EXPECT_EQ(f.missiles->DetachedCount(), 0u);
}

} // namespace
} // namespace game::Customization
