// The whole game headless, started the way a player starts it: touches on the main menu's start button
// (and the tutorial's next button on the first launch), through the input and the UI's pointer routing.
// One stage is won (the L key, a development key) and left by a touch on the finish board's continue, one
// is lost (the player's car drives off the arena).
#include "engine/audio/AudioSource.h"
#include "engine/input/Key.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridPart.h"
#include "game/Infrastructure/SaveDataSerializer.h"
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/Levels/LevelFinishTrackService.h"
#include "game/Levels/LevelsController.h"
#include "game/PlayerLogic/Player.h"
#include "game/ScoreLogic/ScoreBoardView.h"
#include "game/Sound/AudioSourcesContainer.h"
#include "game/TutorialLogic/TutorialService.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/DefaultTextReactiveButton.h"
#include "game/UI/FinishLevelPopUp.h"
#include "game/UI/LevelsProgressView.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/PausePanel.h"
#include "game/UI/PopUpService.h"
#include "game/UI/SoundSwitcher.h"
#include "tests/support/GameBoot.h"

#include <gtest/gtest.h>

#include <optional>

using namespace game::Infrastructure;
using tests::support::GameBoot;
using tests::support::TestWorld;

namespace {

class MenuPlayIntegrationTest : public ::testing::Test {
protected:
    MenuPlayIntegrationTest() : tw(GameBoot::WorldOptions()) {}

    void Boot(std::optional<GamePlayerData> saved = std::nullopt) {
        if (saved)
            tw.Prefs().SetString(SaveLoadDataService::SaveKey, SaveDataSerializer::Serialize(*saved));
        game.emplace(tw);
        ASSERT_TRUE(game->StepToLevelGameState());
        engine::di::Scope& scene = game->SceneScope();
        ASSERT_TRUE(scene.Resolve<game::UI::PopUpService>().TryGetPopUp(menu));
        tutorial = &scene.Resolve<game::TutorialLogic::TutorialService>();
        finish = &scene.Resolve<game::Levels::LevelFinishTrackService>();
        released = scene.Resolve<game::Levels::LevelsController>().LevelPreparationFinished().Subscribe(
            [this](const LevelData&) { ++releases; });
    }
    GamePlayerData& Record() {
        return game->ProjectScope().Resolve<SaveLoadDataService>().LoadGamePlayerData();
    }
    bool MenuReady() {
        auto* group = menu->GetCanvasGroup();
        return group->Interactable() && group->Alpha() >= 1 &&
               menu->ProceedButton()->GetGameObject().ActiveSelf();
    }
    // Tiles that are sunk, sinking or without their collider (the floor a stage must start on has none).
    int TouchedTiles() {
        int touched = 0;
        for (game::Grid::GridPart* part :
             game->SceneScope().Resolve<game::Grid::GridDataContainer>().GridParts()) {
            const bool atHome = std::abs(part->GetTransform().Position().y - part->OriginPos().y) < 0.01f;
            if (!atHome || part->HasPendingSink() || !part->Collider() || !part->Collider()->Enabled())
                ++touched;
        }
        return touched;
    }
    std::string StageLine() {
        for (auto* text :
             menu->ProgressView()->GetGameObject().GetComponentsInChildren<engine::ui::Text>(true))
            if (text->GetText().rfind("STAGE", 0) == 0)
                return text->GetText();
        return {};
    }
    // A finger down and up at the button's centre, a frame apart; true when the button clicked.
    bool Touch(game::UI::DefaultReactiveButton& button) {
        int clicks = 0;
        auto keep = button.Clicked().Subscribe([&] { ++clicks; });
        engine::Vec2 at = button.GetComponent<engine::ui::RectTransform>()->WorldRect().Center();
        tw.Input().TouchDown(1, at);
        tw.Step();
        tw.Input().TouchUp(1, at);
        tw.Step();
        return clicks == 1;
    }

    TestWorld tw;
    std::optional<GameBoot> game;
    game::UI::MainMenuUIPopUp* menu = nullptr;
    game::UI::FinishLevelPopUp* board = nullptr;
    game::TutorialLogic::TutorialService* tutorial = nullptr;
    game::Levels::LevelFinishTrackService* finish = nullptr;
    engine::rx::Disposable released;
    int releases = 0;
};

TEST_F(MenuPlayIntegrationTest, FirstLaunchTheTutorialThenTheCountdownAndAWonStageMovesTheSaveOn) {
    Boot();
    ASSERT_TRUE(tw.StepUntil([&] { return MenuReady() && StageLine() == "STAGE 1"; }, 600));
    EXPECT_FALSE(menu->ShopButton()->GetGameObject().ActiveSelf()); // nothing but start before the tutorial
    ASSERT_TRUE(Touch(*menu->ProceedButton()));
    ASSERT_TRUE(tutorial->IsOpen());
    for (int slide = 0; slide < tutorial->SlideCount(); ++slide) {
        tw.StepSeconds(0.6);
        EXPECT_EQ(releases, 0);
        ASSERT_TRUE(Touch(*tutorial->NextButton())) << "slide " << slide;
    }
    EXPECT_FALSE(tutorial->IsOpen());
    EXPECT_TRUE(Record().IsTutorialShown);
    ASSERT_TRUE(tw.StepUntil([&] { return releases == 1; }, 120)); // the cars go when the countdown ends
    EXPECT_EQ(TouchedTiles(), 0); // the first stage starts on a whole floor, like every other

    tw.StepSeconds(1.0);
    tw.Input().PressKey(engine::input::Key::L);
    ASSERT_TRUE(tw.StepUntil([&] { return finish->IsAlreadyFinished(); }, 30));
    tw.Input().ReleaseKey(engine::input::Key::L);
    EXPECT_TRUE(finish->LastResult());
    EXPECT_EQ(Record().LevelData.SubLevelId, 2);
    // the finish board: the continue button comes 2 s after the finish, and a touch on it goes on
    ASSERT_TRUE(game->SceneScope().Resolve<game::UI::PopUpService>().TryGetPopUp(board));
    EXPECT_EQ(board->ScoreBoard()->WinStatusText()->GetText(), "YOU WIN!");
    tw.StepSeconds(1.9);
    EXPECT_FALSE(board->ProceedButton()->GetGameObject().ActiveSelf());
    tw.StepSeconds(0.2);
    ASSERT_TRUE(Touch(*board->ProceedButton()));
    // the next stage waits in the menu, the tutorial not again
    ASSERT_TRUE(tw.StepUntil([&] { return MenuReady() && StageLine() == "STAGE 2"; }, 600));
    ASSERT_TRUE(Touch(*menu->ProceedButton()));
    EXPECT_FALSE(tutorial->IsOpen());
    EXPECT_TRUE(tw.StepUntil([&] { return releases == 2; }, 120));
}

TEST_F(MenuPlayIntegrationTest, ThePlayerDrivingOffTheArenaLosesTheStage) {
    GamePlayerData saved;
    saved.IsTutorialShown = true;
    saved.LevelData = {1, 3, false, 2};
    Boot(saved);
    ASSERT_TRUE(tw.StepUntil([&] { return MenuReady() && StageLine() == "STAGE 3"; }, 600));
    ASSERT_TRUE(Touch(*menu->ProceedButton()));
    EXPECT_FALSE(tutorial->IsOpen());
    ASSERT_TRUE(tw.StepUntil([&] { return releases == 1; }, 120));
    // nobody steers: the car drives straight on until it drops off the edge
    ASSERT_TRUE(tw.StepUntil([&] { return finish->IsAlreadyFinished(); }, 60 * 60));
    EXPECT_FALSE(finish->LastResult());
    auto& player = game->SceneScope().Resolve<game::PlayerLogic::Player>();
    EXPECT_TRUE(player.IsDead);
    // it went into the water with a splash, and stays in it, not above it
    engine::scene::GameObject* splash = tw.World().FindObject("Water Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_GT(splash->GetComponent<engine::render::ParticleSystem>()->ParticleCount(), 0);
    const float surface = tw.World().Systems().Get<engine::render::Renderer>()->Settings().waterHeight;
    EXPECT_NEAR(splash->GetTransform().Position().y, surface, 0.01f);
    tw.StepSeconds(1.0);
    EXPECT_LT(player.Rigidbody()->GetTransform().Position().y, surface);
    EXPECT_EQ(Record().LevelData.SubLevelId, 4); // a lost stage is not played again
}

// Escape pauses a stage and RESUME goes on; losing the window's focus pauses it after the save the loss
// starts. The panel fades in while the game's clock stands still.
TEST_F(MenuPlayIntegrationTest, EscapeOrALostFocusPausesThePlayAndResumeGoesOn) {
    GamePlayerData saved;
    saved.IsTutorialShown = true;
    Boot(saved);
    auto* pause = tw.World().FindObjectOfType<game::UI::PausePanel>();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(tw.StepUntil([&] { return MenuReady(); }, 600));
    tw.Input().PressKey(engine::input::Key::Escape); // in the menu: nothing to pause
    tw.Step();
    tw.Input().ReleaseKey(engine::input::Key::Escape);
    EXPECT_FALSE(pause->IsPaused());
    ASSERT_TRUE(Touch(*menu->ProceedButton()));
    ASSERT_TRUE(tw.StepUntil([&] { return releases == 1; }, 120));
    tw.StepSeconds(0.3);

    tw.Input().PressKey(engine::input::Key::Escape);
    tw.Step();
    tw.Input().ReleaseKey(engine::input::Key::Escape);
    ASSERT_TRUE(pause->IsPaused());
    EXPECT_EQ(tw.Time().TimeScale(), 0.0f);
    auto& player = game->SceneScope().Resolve<game::PlayerLogic::Player>();
    const engine::Vec3 at = player.Rigidbody()->GetTransform().Position();
    tw.StepSeconds(0.5);
    EXPECT_EQ(player.Rigidbody()->GetTransform().Position(), at); // the stage stands still
    auto* panel = tw.World().FindObject("PausePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f); // faded in, unscaled
    auto* engineLoop = game->SceneScope().Resolve<game::Sound::AudioSourcesContainer>().EngineAudioSource();
    EXPECT_FALSE(engineLoop->IsPlaying()); // the engine is silent with the car
    auto* resume = tw.World().FindObject("ResumeButton")->GetComponent<game::UI::DefaultTextReactiveButton>();
    ASSERT_TRUE(Touch(*resume));
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(tw.Time().TimeScale(), 1.0f);
    EXPECT_TRUE(engineLoop->IsPlaying());
    tw.StepSeconds(0.3);
    EXPECT_NE(player.Rigidbody()->GetTransform().Position(), at);

    tw.Prefs().SetString(SaveLoadDataService::SaveKey, "");
    tw.LoseFocus();
    tw.StepSeconds(0.05);
    EXPECT_FALSE(pause->IsPaused());
    tw.StepSeconds(0.1);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_FALSE(tw.Prefs().GetString(SaveLoadDataService::SaveKey).empty()); // saved first, then paused
    tw.GainFocus();
    tw.StepSeconds(0.5);
    EXPECT_TRUE(pause->IsPaused()); // coming back leaves the choice to the player
}

// Sound saved off, switched on in the menu: the next stage has its engine loop, as a start with sound on.
TEST_F(MenuPlayIntegrationTest, SoundSwitchedOnInTheMenuBringsTheEngineLoopToTheNextStage) {
    GamePlayerData saved;
    saved.IsTutorialShown = true;
    saved.IsSoundOn = false;
    Boot(saved);
    ASSERT_TRUE(tw.StepUntil([&] { return MenuReady(); }, 600));
    auto* switcher = tw.World().FindObjectOfType<game::UI::SoundSwitcher>();
    ASSERT_NE(switcher, nullptr);
    EXPECT_FALSE(switcher->IsOn());
    ASSERT_TRUE(Touch(*switcher));
    EXPECT_TRUE(switcher->IsOn());
    ASSERT_TRUE(Touch(*menu->ProceedButton()));
    ASSERT_TRUE(tw.StepUntil([&] { return releases == 1; }, 120));
    tw.StepSeconds(0.5);
    auto* engineLoop = game->SceneScope().Resolve<game::Sound::AudioSourcesContainer>().EngineAudioSource();
    ASSERT_NE(engineLoop, nullptr);
    EXPECT_TRUE(engineLoop->IsPlaying());
    EXPECT_FALSE(engineLoop->Mute());
    EXPECT_TRUE(engineLoop->Loop());
}

} // namespace
