// Missiles in a real stage, headless: loaded from the main menu through the missile panel by taps, the
// stage started, the car driving by itself and firing on its timer; at least one missile hits and throws
// a bot up; and J fires by hand.
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/Rigidbody.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Core/Effect.h"
#include "game/Core/GridTrigger.h"
#include "game/Missiles/MissileLauncher.h"
#include "game/PlayerLogic/Player.h"
#include "game/UI/MissileRewardPopUp.h"
#include "game/UI/PopUpService.h"
#include "tests/support/LevelsGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A stage with 4 bots, missiles loaded in the main menu through the missile panel by taps, the stage
// started and its cars released.
struct LoadedStage {
    tests::levels::LevelsGameWorld game{Options()};
    game::Missiles::MissileLauncher* launcher = nullptr;

    static tests::levels::LevelsGameOptions Options() {
        tests::levels::LevelsGameOptions o;
        o.botsOnly = false;
        o.autoStart = false;
        o.ads = game::Integrations::AdNetworkKind::None;
        o.levelsJson = R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 4}]}]})";
        return o;
    }
    void LoadAndStart() {
        ASSERT_TRUE(game.UntilPrepared());
        game::UI::MainMenuUIPopUp* menu = nullptr;
        game::UI::MissileRewardPopUp* panel = nullptr;
        ASSERT_TRUE(game.Get<game::UI::PopUpService>().TryGetPopUp(menu));
        ASSERT_TRUE(game.Get<game::UI::PopUpService>().TryGetPopUp(panel));
        menu->Show();
        game.tw.StepSeconds(1.1);
        ASSERT_TRUE(game.PressButton(menu->MissilesRewardButton()));
        game.tw.Step(2);
        ASSERT_TRUE(game.PressButton(panel->GetButton()));
        launcher = &game.Get<game::Missiles::MissileLauncher>();
        ASSERT_GT(launcher->LoadedCount(), 0);
        game.PressStart();
        ASSERT_TRUE(game.UntilReleased());
    }
};

TEST(MissilesIntegration, LoadedFromTheMenuTheyHitAndThrowABot) {
    LoadedStage stage;
    ASSERT_NO_FATAL_FAILURE(stage.LoadAndStart());
    auto& game = stage.game;
    // the car's own tiles stay up so it stays in the stage; it drives and fires by itself
    game.Get<game::PlayerLogic::Player>().GridTrigger()->SetEnabled(false);
    auto& bots = game.Get<game::Bots::BotsSpawnService>();
    float thrownUp = 0;
    int hits = 0;
    const bool hit = game.tw.StepUntil(
        [&] {
            for (auto* e : game.tw.World().FindObjectsOfType<game::Core::Effect>())
                hits += e->GetGameObject().Name() == "Fx/MissileHit" ? 1 : 0;
            for (auto* bot : bots.SpawnedBots())
                if (auto* body = bot->Rigidbody())
                    thrownUp = std::max(thrownUp, body->Velocity().y);
            return hits > 0 && thrownUp > 4;
        },
        60 * 40);
    EXPECT_TRUE(hit) << "hit effects seen: " << hits << ", fastest rise of a bot: " << thrownUp;
}

// J fires at once, without waiting for the automatic launch's cool-down.
TEST(MissilesIntegration, TheJKeyFiresBeforeTheAutomaticLaunch) {
    LoadedStage stage;
    ASSERT_NO_FATAL_FAILURE(stage.LoadAndStart());
    auto& tw = stage.game.tw;
    tw.StepSeconds(0.3);
    ASSERT_EQ(stage.launcher->InFlightCount(), 0) << "the timer fires after 2 s";
    tw.Input().PressKey(engine::input::Key::J);
    tw.Step(3);
    EXPECT_EQ(stage.launcher->InFlightCount(), 1);
}

} // namespace
