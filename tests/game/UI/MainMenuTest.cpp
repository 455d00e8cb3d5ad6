// The main menu as the game builds it: the start with and without the tutorial, the countdown's timing
// and values, a tutorial without slides, the sound switch, the stage markers, and the screens' layout on a
// phone-shaped and a desktop-shaped window.
#include "engine/rx/FrameScheduler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/ISaveDataService.h"
#include "game/Levels/ILevelStarter.h"
#include "game/TutorialLogic/TutorialBuilder.h"
#include "game/TutorialLogic/TutorialService.h"
#include "game/UI/LevelsProgressView.h"
#include "game/UI/MainMenuBuilder.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/PopUpService.h"
#include "game/UI/PreparationCooldownViewUI.h"
#include "game/UI/SoundSwitcher.h"
#include "tests/game/UI/UiFixture.h"

#include <gtest/gtest.h>

using namespace uitest;
namespace ui = engine::ui;
using game::Infrastructure::GamePlayerData;

namespace {

// Stands for both sides of the save, reading and writing, over one data object. What one screen
// writes is what the next one reads, and the tests look at the same object.
class FakeSave : public game::Infrastructure::ISaveDataContainer,
                 public game::Infrastructure::ISaveDataService {
public:
    // The type is written with its namespace because inside this class the plain name means this
    // method.
    const game::Infrastructure::GamePlayerData* GamePlayerData() const override { return &data; }
    void PreSaveGameData(const std::function<void(game::Infrastructure::GamePlayerData&)>& action) override {
        // The edit is made at once, so a test can check the data directly after a click without
        // stepping a frame.
        action(data);
        ++edits;
    }
    game::Infrastructure::GamePlayerData data;
    int edits = 0;
};

// Notes the frame of each call instead of only counting, so the tests can measure the time between
// a click and the release of the cars.
class FakeStarter : public game::Levels::ILevelStarter {
public:
    explicit FakeStarter(tests::support::TestWorld& tw) : _tw(tw) {}
    void OnLevelStart() override { startedAt.push_back(_tw.FramesRun()); }
    void FinishPreparation() override { finishedAt.push_back(_tw.FramesRun()); }
    std::vector<int64_t> startedAt, finishedAt;

private:
    tests::support::TestWorld& _tw;
};

class MainMenuTest : public ::testing::Test {
protected:
    explicit MainMenuTest(int width = 1080, int height = 1920) : fx(Options(width, height)), starter(fx.tw) {}
    // Static because it runs while the first member is being built, when no other member exists
    // yet.
    static tests::support::TestWorldOptions Options(int w, int h) {
        tests::support::TestWorldOptions o;
        o.width = w;
        o.height = h;
        return o;
    }
    // Builds the screens, wires the menu as the scene's composition does and runs the start-up steps.
    void Boot(bool tutorialShown, bool soundOn = true) {
        // The save is filled before the screens receive it, so they start from the state the test
        // asked for.
        save.data.IsTutorialShown = tutorialShown;
        save.data.IsSoundOn = soundOn;
        menu = &game::UI::MainMenuBuilder::Build(fx.tw.World());
        game::TutorialLogic::TutorialBuilder::Build(fx.tw.World(),
                                                    game::UI::MainMenuBuilder::ScreensRoot(*menu));
        auto& world = fx.tw.World();
        // Both screens are searched for under the world's last root, so this has to happen before
        // the joystick's object is created below. The true argument also finds objects that are
        // switched off, as a closed tutorial may be.
        tutorial = world.Roots().back()->GetComponentInChildren<game::TutorialLogic::TutorialService>(true);
        switcher = world.Roots().back()->GetComponentInChildren<game::UI::SoundSwitcher>(true);
        popUps.emplace(std::vector<game::UI::PopUp*>{menu}, nullptr);
        joystick = &world.CreateObject("Joystick");
        menu->SetJoystick(joystick);
        // The save goes in twice, once for each of its two interfaces.
        menu->Init({&starter, &*popUps, &save, &save, tutorial, nullptr, &fx.tw.Engine().Scheduler()});
        switcher->Init(&save);
        fx.tw.Step(); // Start hooks
        // The saved data arrives only after the Start hooks have run, and the prepared stage after
        // that. Start refuses a click until a stage is prepared, so without OnLevelPrepared no
        // test could press it.
        switcher->PlayerDataInitialized(save.data);
        popUps->PlayerDataInitialized(save.data);
        menu->Show();
        popUps->OnLevelPrepared(level);
        // Gives the menu time to fade in, so the tests begin with it fully visible.
        fx.tw.StepSeconds(1.0);
    }
    ui::Button& StartButton() { return *menu->ProceedButton()->GetButton(); }
    bool Click(ui::Button& b) { return fx.Click(b); }
    std::string CountdownText() { return menu->PreparationCooldownView()->CountdownText()->GetText(); }

    // Declared before the starter, which keeps a reference to this fixture's world and is built
    // from it.
    UiFixture fx;
    FakeStarter starter;
    FakeSave save;
    game::Infrastructure::LevelData level{3, 1, false, 21};
    game::UI::MainMenuUIPopUp* menu = nullptr;
    game::TutorialLogic::TutorialService* tutorial = nullptr;
    game::UI::SoundSwitcher* switcher = nullptr;
    std::optional<game::UI::PopUpService> popUps;
    engine::scene::GameObject* joystick = nullptr;
};

TEST_F(MainMenuTest, WithTheTutorialSeenStartCountsDownAndReleasesTheCarsAfterOneAndAHalfSeconds) {
    Boot(true);
    EXPECT_FALSE(joystick->ActiveSelf());
    EXPECT_EQ(menu->GetCanvasGroup()->Alpha(), 1);
    ASSERT_TRUE(Click(StartButton()));
    // Read after the click has returned, so any frames the click itself ran are not counted in the
    // countdown.
    int64_t pressed = fx.tw.FramesRun();
    EXPECT_EQ(starter.startedAt, std::vector<int64_t>{pressed}); // the level start goes out at once
    EXPECT_TRUE(joystick->ActiveSelf());
    EXPECT_FALSE(menu->ProceedButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(menu->GetCanvasGroup()->Interactable()); // inert at once, still fading
    EXPECT_FALSE(tutorial->IsOpen());

    std::vector<std::string> shown;
    // The limit of 200 frames ends the loop if the release does not come. The countdown needs
    // about 90.
    while (starter.finishedAt.empty() && fx.tw.FramesRun() - pressed < 200) {
        fx.tw.Step();
        // Only changes are noted, so a value that stays up for many frames appears once in the
        // list.
        if (shown.empty() || shown.back() != CountdownText())
            shown.push_back(CountdownText());
    }
    ASSERT_EQ(starter.finishedAt.size(), 1u);
    // 1.5 s is 90 frames at 60 a second, and the tolerance allows one frame more or less.
    EXPECT_NEAR((starter.finishedAt[0] - pressed) / 60.0, 1.5, 1.5 / 60);
    // The loop stops on the frame of the release, when the text may not have reached its last
    // value. A few more frames let "0..." be seen.
    fx.tw.StepSeconds(0.1);
    if (shown.back() != CountdownText())
        shown.push_back(CountdownText());
    EXPECT_EQ(shown, (std::vector<std::string>{"3...", "2...", "1...", "0..."}));
    fx.tw.StepSeconds(0.5);
    EXPECT_EQ(menu->PreparationCooldownView()->TextAlpha(), 0); // faded out on 0
    EXPECT_EQ(starter.startedAt.size(), 1u);
}

TEST_F(MainMenuTest, OnTheFirstStartTheTutorialRunsFirstAndIsRememberedWhenItEnds) {
    Boot(false);
    EXPECT_FALSE(menu->ShopButton()->GetGameObject().ActiveSelf()); // before the tutorial: start only
    ASSERT_TRUE(Click(StartButton()));
    // The first press opens the tutorial in place of the start: no level start goes out until the
    // last slide is closed.
    EXPECT_TRUE(starter.startedAt.empty());
    EXPECT_TRUE(tutorial->IsOpen());
    EXPECT_EQ(tutorial->CurrentSlideId(), 0);
    ASSERT_EQ(tutorial->SlideCount(), 3);
    ui::Button& next = *tutorial->NextButton()->GetButton();
    // Two presses lead from slide 0 to slides 1 and 2. The third press, after the loop, closes the
    // tutorial.
    for (int slide = 1; slide < 3; ++slide) {
        fx.tw.StepSeconds(0.6);
        ASSERT_TRUE(Click(next));
        EXPECT_EQ(tutorial->CurrentSlideId(), slide);
        EXPECT_TRUE(starter.startedAt.empty());
        // The flag is not written while slides remain, so a tutorial left half way does not count
        // as seen.
        EXPECT_FALSE(save.data.IsTutorialShown);
    }
    ASSERT_TRUE(Click(next)); // the last slide's press closes it
    EXPECT_FALSE(tutorial->IsOpen());
    EXPECT_TRUE(save.data.IsTutorialShown);
    // Closing the tutorial starts the level by itself, without a second press of start.
    EXPECT_EQ(starter.startedAt.size(), 1u);
    EXPECT_EQ(CountdownText(), "3...");
    // 120 frames are 2 s, enough for the countdown of 1.5 s.
    EXPECT_TRUE(fx.tw.StepUntil([&] { return !starter.finishedAt.empty(); }, 120));

    menu->Show(); // the next stage: the tutorial is not shown again
    fx.tw.StepSeconds(1.0);
    EXPECT_FALSE(Click(StartButton())); // not before the stage is prepared
    // While the stage is not ready the button stays visible but dimmed, and the refused click has
    // not added a start.
    EXPECT_FLOAT_EQ(menu->ProceedButton()->GetCanvasGroup()->Alpha(), 0.6f);
    EXPECT_EQ(starter.startedAt.size(), 1u);
    popUps->OnLevelPrepared({3, 2, false, 22});
    ASSERT_TRUE(Click(StartButton()));
    EXPECT_EQ(starter.startedAt.size(), 2u);
    EXPECT_FALSE(tutorial->IsOpen());
}

// Builds its own tutorial by hand instead of calling Boot, because the one the game builds has
// three slides.
TEST_F(MainMenuTest, ATutorialWithoutSlidesFinishesAtOnce) {
    auto& world = fx.tw.World();
    auto& overlay = world.CreateObject("Overlay");
    auto& main = overlay.AddComponent<ui::CanvasGroup>();
    ui::Button& b = ui::UiFactory::CreateButton(world, "Next", fx.Root(), {200, 100});
    b.GetGameObject().AddComponent<ui::CanvasGroup>();
    auto& next = b.GetGameObject().AddComponent<game::UI::DefaultReactiveButton>();
    auto& service = overlay.AddComponent<game::TutorialLogic::TutorialService>();
    service.Init(main, {}, next);
    int finished = 0;
    // Subscribed before the tutorial is shown: without slides the end is signalled inside
    // ShowTutorial, and a later subscriber would miss it.
    auto keep = service.TutorialFinished().Subscribe([&] { ++finished; });
    service.ShowTutorial();
    // No frame has run since the call, so "at once" means before ShowTutorial returns.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(service.IsOpen());
}

TEST_F(MainMenuTest, TheSoundSwitchFollowsTheSaveAndEachClickFlipsItAndIsSaved) {
    Boot(true, false);
    EXPECT_FALSE(switcher->IsOn());
    EXPECT_TRUE(fx.player->IsAdditionalMuted());
    EXPECT_TRUE(fx.player->IsEngineMuted());
    ui::Button& b = *switcher->GetButton();
    ASSERT_TRUE(Click(b)); // on: the click itself was still muted
    EXPECT_TRUE(switcher->IsOn());
    EXPECT_FALSE(fx.player->IsAdditionalMuted());
    EXPECT_TRUE(save.data.IsSoundOn);
    // The click sound is asked for before the switch unmutes the effects, so it is lost.
    EXPECT_EQ(fx.Playing("Click"), 0);
    fx.tw.StepSeconds(0.5);
    ASSERT_TRUE(Click(b)); // off: heard
    EXPECT_FALSE(switcher->IsOn());
    EXPECT_TRUE(fx.player->IsAdditionalMuted());
    EXPECT_FALSE(save.data.IsSoundOn);
    // The same order the other way round: the sound starts first and the mute follows, and muting
    // does not stop an effect that is already playing.
    EXPECT_EQ(fx.Playing("Click"), 1);
}

TEST_F(MainMenuTest, StageMarkersArePassedCurrentOrToCome) {
    Boot(true);
    game::UI::LevelsProgressView& view = *menu->ProgressView();
    // The test sets its own colours, so the comparison does not depend on the view's defaults.
    const engine::Color passed{0, 1, 0, 1}, current{1, 0, 0, 1}, toPass{0.5f, 0.5f, 0.5f, 1};
    view.SetColors(passed, current, toPass);
    struct Case {
        int id, stage;
        int greens;
    };
    // The greens are the stages already passed, one fewer than the current stage. Stage 5 has
    // markers 0 to 3 green, marker 4 current and 5 to 9 to come. Stage 10 has nine green, the last
    // one current and none to come.
    for (const Case& c : {Case{3, 1, 0}, Case{3, 10, 9}, Case{2, 5, 4}}) {
        view.OnLevelPrepared({c.id, c.stage, c.stage == 10, 0});
        ASSERT_EQ(view.Elements().size(), 10u);
        for (int i = 0; i < 10; ++i) {
            engine::Color want = i < c.greens ? passed : (i == c.stage - 1 ? current : toPass);
            EXPECT_EQ(view.Elements()[size_t(i)]->GetImage()->GetColor(), want) << c.stage << " marker " << i;
        }
    }
    view.OnLevelPrepared({3, 10, true, 30});
    auto texts = view.GetGameObject().GetComponentsInChildren<ui::Text>(true);
    auto has = [&](const std::string& s) {
        return std::any_of(texts.begin(), texts.end(), [&](ui::Text* t) { return t->GetText() == s; });
    };
    EXPECT_TRUE(has("STAGE 10"));
    // The current level and the next one are both shown, here 3 and 4.
    EXPECT_TRUE(has("3"));
    EXPECT_TRUE(has("4"));

    // fewer markers than stages: only the ones there are coloured
    auto& world = fx.tw.World();
    auto& few = world.CreateObject("Few").AddComponent<game::UI::LevelsProgressView>();
    std::vector<game::UI::LevelProgressViewElement*> three;
    for (int i = 0; i < 3; ++i)
        three.push_back(&ui::UiFactory::CreateImage(world, "M", fx.Root(), {10, 10})
                             .GetGameObject()
                             .AddComponent<game::UI::LevelProgressViewElement>());
    // Stage 5 has four stages behind it but only three markers, so every marker counts as passed
    // and the current one has no marker. SetColors was not called on this view, so the green
    // compared below is its default.
    few.Init({}, three);
    few.OnLevelPrepared({1, 5, false, 5});
    for (auto* marker : three)
        EXPECT_EQ(marker->GetImage()->GetColor(), engine::Color(0, 1, 0, 1));
}

// Every button of the menu and the tutorial is at least 48 dp and inside the window.
class MainMenuLayoutTest : public MainMenuTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    MainMenuLayoutTest() : MainMenuTest(GetParam().first, GetParam().second) {}
};

TEST_P(MainMenuLayoutTest, ButtonsAreLargeEnoughAndOnScreen) {
    Boot(true);
    auto& ui = fx.tw.Engine().Ui();
    // The size is set again on the UI itself, and Layout has to follow before any rectangle is
    // read.
    ui.SetScreenSize(GetParam().first, GetParam().second);
    ui.Layout();
    EXPECT_EQ(ui.CheckTouchTargets(), 0);
    // The edges count as inside, so a button that touches the border of the window still passes.
    auto onScreen = [&](ui::RectTransform& r) {
        ui::Rect rect = r.WorldRect();
        return rect.XMin() >= 0 && rect.YMin() >= 0 && rect.XMax() <= GetParam().first &&
               rect.YMax() <= GetParam().second;
    };
    EXPECT_TRUE(onScreen(*StartButton().GetGameObject().GetComponent<ui::RectTransform>()));
    EXPECT_TRUE(onScreen(*switcher->GetGameObject().GetComponent<ui::RectTransform>()));
    EXPECT_TRUE(onScreen(*tutorial->NextButton()->GetGameObject().GetComponent<ui::RectTransform>()));
}

// A phone's notch and home bar: the screens stay inside the safe area.
TEST_F(MainMenuTest, TheScreensStayInsideThePhonesSafeArea) {
    Boot(true);
    auto& ui = fx.tw.Engine().Ui();
    const float top = 140, bottom = 100;
    ui.SetSafeArea(0, top, 0, bottom);
    ui.Layout();
    auto inside = [&](engine::scene::Component& c) {
        // Y grows upwards: the bottom inset limits the lower edge and the top inset the upper one.
        // The allowed band runs from 100 to 1920 - 140 = 1780.
        ui::Rect r = c.GetGameObject().GetComponent<ui::RectTransform>()->WorldRect();
        return r.YMin() >= bottom && r.YMax() <= 1920 - top;
    };
    EXPECT_TRUE(inside(*menu->ProceedButton()));
    EXPECT_TRUE(inside(*menu->ProgressView()));
    EXPECT_TRUE(inside(*switcher));
    // Moving the screens inside the insets must not shrink a button below the touch size either.
    EXPECT_EQ(ui.CheckTouchTargets(), 0);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, MainMenuLayoutTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1280, 720}));

} // namespace
