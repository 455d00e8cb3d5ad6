// Dressing the bots at level preparation: a bot body each, four new wheel colliders copied from the
// built-in ones (in front-left, front-right, back-left, back-right order), the built-in ones switched off.
#include "game/Customization/Services/BotSkinsApplyService.h"

#include "engine/physics/WheelCollider.h"
#include "game/Bots/BotWheelVisual.h"
#include "game/Bots/SkinSlot.h"
#include "game/Customization/Skin.h"
#include "game/Customization/WheelSkin.h"
#include "tests/game/Bots/BotsTestWorld.h"

#include <gtest/gtest.h>

namespace game::Customization {
namespace {

using engine::physics::WheelCollider;

// Spawns three bots with different looks, dresses them all in one call, and compares each bot's
// new wheels with the ones it was built with. The built-in colliders stay reachable through the
// Instance getters, and the Value getters return those in use, so both sets can be read after
// dressing.
TEST(BotSkinsApplyServiceTest, ThreeBotsEachWearABotBodyOnFourCopiedColliders) {
    tests::bots::BotsTestWorldOptions options;
    options.dressBots = true;
    tests::bots::BotsTestWorld w(options);
    std::vector<game::Bots::Bot*> bots;
    // The bots stand 4 units apart at x = -4, 0 and 4.
    for (int i = 0; i < 3; ++i)
        bots.push_back(w.Spawn({-4.0f + 4.0f * float(i), 0.6f, 0}, 0, false,
                               game::Bots::BotTemplates::Looks()[size_t(i)]));
    w.DressBots();
    for (game::Bots::Bot* bot : bots) {
        Skin* body = bot->GetSkinSlot()->CurrentSkin();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(bot->GetSkinSlot()->GetGameObject().GetComponentsInChildren<Skin>(true).size(), 1u)
            << "the template's placeholder body is gone";
        // The body's object name must be one of the bot entries in the catalogue. The flag gathers
        // matches over the whole list, so the position of the match doesn't matter.
        bool known = false;
        for (const BotSkinData& data : w.skins.BotSkinDatas())
            known |= data.Name == body->GetGameObject().Name();
        EXPECT_TRUE(known) << body->GetGameObject().Name() << " is not a bot body";

        // This list, the next one and the wheel models below share the order front-left,
        // front-right, back-left, back-right. The index i must mean the same corner in all three,
        // or the comparisons would pair different wheels.
        const std::vector<WheelCollider*> builtIn = {
            bot->FrontLeftWheelInstance(), bot->FrontRightWheelInstance(), bot->BackLeftWheelInstance(),
            bot->BackRightWheelInstance()};
        const std::vector<WheelCollider*> inUse = {bot->FrontLeftWheelValue(), bot->FrontRightWheelValue(),
                                                   bot->BackLeftWheelValue(), bot->BackRightWheelValue()};
        const auto models = body->GetGameObject().GetComponentsInChildren<WheelSkin>(true);
        ASSERT_EQ(models.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            ASSERT_NE(inUse[i], nullptr);
            EXPECT_NE(inUse[i], builtIn[i]);
            EXPECT_FALSE(builtIn[i]->Enabled()) << "a bot must not run on eight wheels";
            // The physical values are compared one by one with the built-in collider of the same
            // corner. A value left at some default could change how the bot drives without any
            // other check noticing.
            EXPECT_EQ(inUse[i]->Mass(), builtIn[i]->Mass());
            EXPECT_EQ(inUse[i]->Radius(), builtIn[i]->Radius());
            EXPECT_EQ(inUse[i]->SuspensionDistance(), builtIn[i]->SuspensionDistance());
            EXPECT_EQ(inUse[i]->WheelDampingRate(), builtIn[i]->WheelDampingRate());
            EXPECT_EQ(inUse[i]->SuspensionSpring().spring, builtIn[i]->SuspensionSpring().spring);
            EXPECT_EQ(inUse[i]->SuspensionSpring().damper, builtIn[i]->SuspensionSpring().damper);
            EXPECT_EQ(inUse[i]->ForwardFriction().stiffness, builtIn[i]->ForwardFriction().stiffness);
            EXPECT_EQ(inUse[i]->SidewaysFriction().stiffness, builtIn[i]->SidewaysFriction().stiffness);
            EXPECT_EQ(inUse[i]->SidewaysFriction().extremumSlip, builtIn[i]->SidewaysFriction().extremumSlip);
            // the i-th wheel model's holder, which does not spin, carries the collider; the model is its
            // child
            EXPECT_EQ(&inUse[i]->GetGameObject(), &models[i]->GetTransform().Parent()->GetGameObject());
            // and its suspension top is where the built-in one's is, so front wheels stay at the front
            const engine::Vec3 top = inUse[i]->GetTransform().TransformPoint(inUse[i]->Center());
            // Both points are taken to world space because the two colliders sit on different
            // objects, so their local centres can't be compared directly. A swapped front and back
            // pair would show up here as a large distance.
            const engine::Vec3 builtInTop = builtIn[i]->GetTransform().TransformPoint(builtIn[i]->Center());
            EXPECT_LT(engine::math::Distance(top, builtInTop), 1e-3f) << i;
        }
        for (auto* visual : bot->GetGameObject().GetComponentsInChildren<game::Bots::BotWheelVisual>(true)) {
            // The bot may carry wheel visuals bound to other colliders. Only those that follow a
            // built-in wheel have to be inactive.
            if (std::find(builtIn.begin(), builtIn.end(), visual->Wheel()) != builtIn.end()) {
                EXPECT_FALSE(visual->GetGameObject().ActiveSelf())
                    << "the template's visual wheels are hidden";
            }
        }
    }
    // dressed bots stand on their new wheels
    w.tw.StepSeconds(1.0);
    // The bots were spawned at height 0.6 and have had a second to drop. Contact at the front-left
    // wheel and a pivot within 0.05 of its resting height show that the copied suspension carries
    // the body.
    for (game::Bots::Bot* bot : bots) {
        EXPECT_TRUE(bot->FrontLeftWheelValue()->IsGrounded());
        EXPECT_NEAR(bot->GetTransform().Position().y, -game::Bots::BotRig::PivotBelowGround, 0.05f);
    }
}

} // namespace
} // namespace game::Customization
