// The missile panel and its free loads on the real game, headless: the counter 2, 1, 0 with its badge,
// "GET FREE" and "GET" with the video icon, a get with no free load and no ad, the level finish that
// unloads, and the renewal after 2 whole days (47 h: none, 48 h: to 2).
#include "engine/ui/RectTransform.h"
#include "game/Infrastructure/LocalDateTime.h"
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/Missiles/MissileLauncher.h"
#include "game/PlayerLogic/Player.h"
#include "game/UI/MissileBoosterDefaultReactiveButton.h"
#include "game/UI/MissileGetRewardButton.h"
#include "game/UI/MissileRewardPopUp.h"
#include "game/UI/PopUpService.h"
#include "tests/support/LevelsGameWorld.h"
#include "tests/support/SafeAreaCheck.h"

#include <gtest/gtest.h>

namespace {

using game::Infrastructure::LocalDateTime;
using tests::levels::LevelsGameOptions;
using tests::levels::LevelsGameWorld;

LevelsGameOptions Options(game::Integrations::AdNetworkKind ads) {
    LevelsGameOptions o;
    o.botsOnly = false;
    o.levelsJson = R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 3}]}]})";
    o.autoStart = false;
    o.ads = ads;
    return o;
}

struct Menu {
    explicit Menu(LevelsGameWorld& game) : game(game) {
        auto& popUps = game.Get<game::UI::PopUpService>();
        EXPECT_TRUE(popUps.TryGetPopUp(menu));
        EXPECT_TRUE(popUps.TryGetPopUp(panel));
        button = dynamic_cast<game::UI::MissileBoosterDefaultReactiveButton*>(menu->MissilesRewardButton());
        EXPECT_NE(button, nullptr);
    }
    std::string Count() const { return button->FreeMissilesText()->GetText(); }
    bool Badge() const { return button->Badge()->ActiveSelf(); }
    // the menu's missile button, then the panel's get button, as a player's taps
    void Get() {
        ASSERT_TRUE(game.PressButton(button));
        game.tw.Step(2);
        ASSERT_TRUE(game.PressButton(panel->GetButton()));
        game.tw.Step(2);
    }
    int Loaded() { return game.Get<game::Missiles::MissileLauncher>().LoadedCount(); }

    LevelsGameWorld& game;
    game::UI::MainMenuUIPopUp* menu = nullptr;
    game::UI::MissileRewardPopUp* panel = nullptr;
    game::UI::MissileBoosterDefaultReactiveButton* button = nullptr;
};

TEST(MissileReward, FreeLoadsCountDownThenTheGetNeedsAnAd) {
    LevelsGameWorld game(Options(game::Integrations::AdNetworkKind::None));
    ASSERT_TRUE(game.UntilPrepared());
    Menu m(game);
    m.menu->Show();
    game.tw.StepSeconds(1.1);
    ASSERT_TRUE(m.button->GetGameObject().ActiveInHierarchy()) << "the tutorial was seen: the button shows";
    EXPECT_EQ(m.Count(), "2");
    EXPECT_TRUE(m.Badge());
    const int places = int(game.Get<game::PlayerLogic::Player>().MissileLaunchPlaces().size());
    ASSERT_GT(places, 0);

    m.Get();
    EXPECT_EQ(m.panel->GetButton()->Label()->GetText(), "GET FREE") << "no ad, yet enabled: it is free";
    EXPECT_FALSE(m.panel->GetButton()->VideoIcon()->ActiveSelf());
    EXPECT_EQ(m.Loaded(), places);
    EXPECT_EQ(m.Count(), "1");
    EXPECT_TRUE(game.tw.Log().Contains("Get rockets button, free missile today is 2"));
    EXPECT_TRUE(game.tw.Log().Contains("Missile rewarded watched 1"));

    // the level's finish unloads them, won or lost
    game.PressStart();
    ASSERT_TRUE(game.UntilReleased());
    game.HoldPlayer();
    game.tw.Input().PressKey(engine::input::Key::L);
    game.tw.Step(2);
    game.tw.Input().ReleaseKey(engine::input::Key::L);
    EXPECT_EQ(m.Loaded(), 0);

    ASSERT_TRUE(game.UntilPrepared());
    game.tw.StepSeconds(1.1);
    m.Get();
    EXPECT_EQ(m.Count(), "0");
    EXPECT_FALSE(m.Badge());
    EXPECT_EQ(m.Loaded(), places);

    // the third showing: "GET" with the video icon, and no ad is ready
    ASSERT_TRUE(game.PressButton(m.button));
    game.tw.Step(2);
    auto* get = m.panel->GetButton();
    EXPECT_EQ(get->Label()->GetText(), "GET");
    EXPECT_TRUE(get->VideoIcon()->ActiveSelf());
    EXPECT_FLOAT_EQ(get->Label()->GetRectTransform()->SizeDelta().x,
                    game::UI::MissileGetRewardButton::AdLabelWidth);
    EXPECT_FALSE(get->GetButton()->Interactable());
    get->Clicked().OnNext(); // a press that still arrives: nothing loads and the button stays off
    EXPECT_TRUE(game.tw.Log().Contains("Get rockets button, free missile today is 0"));
    EXPECT_EQ(m.Count(), "0");
    EXPECT_FALSE(get->GetButton()->Interactable());
}

TEST(MissileReward, TheFreeLoadsRenewAfterTwoWholeDays) {
    LevelsGameWorld game(Options(game::Integrations::AdNetworkKind::None));
    ASSERT_TRUE(game.UntilPrepared());
    Menu m(game);
    auto& save = game.Get<game::Infrastructure::SaveLoadDataService>();
    auto setLast = [&](int hoursAgo) {
        save.PreSaveGameData([&](auto& d) {
            d.FreeMissilesSaveData.FreeMissilesToday = 0;
            d.FreeMissilesSaveData.LastFreeMissilesRenewal =
                LocalDateTime::Format(LocalDateTime::Now() - hoursAgo * 3600);
        });
    };
    setLast(47);
    game.tw.StepSeconds(5.1);
    EXPECT_EQ(save.GamePlayerData()->FreeMissilesSaveData.FreeMissilesToday, 0);
    setLast(48);
    game.tw.StepSeconds(5.1);
    EXPECT_EQ(save.GamePlayerData()->FreeMissilesSaveData.FreeMissilesToday, 2);
    EXPECT_EQ(m.Count(), "2");
    EXPECT_TRUE(m.Badge());
    auto last = LocalDateTime::Parse(save.GamePlayerData()->FreeMissilesSaveData.LastFreeMissilesRenewal);
    ASSERT_TRUE(last);
    EXPECT_LE(LocalDateTime::Now() - *last, 60) << "the renewal time moves to now";
}

// The panel was drawn for a phone held upright: in a short wide window (a desktop, a phone on its side,
// with its insets) its card shrinks to fit, so its close button is never cut off.
class MissilePanelFit : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MissilePanelFit, TheCardAndItsButtonsStayInsideTheSafeArea) {
    LevelsGameOptions o = Options(game::Integrations::AdNetworkKind::Test);
    o.width = GetParam().first;
    o.height = GetParam().second;
    LevelsGameWorld game(o);
    ASSERT_TRUE(game.UntilPrepared());
    Menu m(game);
    const tests::SafeAreaCheck area{float(o.width), float(o.height), 44, 0, 44, 21}; // a phone on its side
    auto& ui = game.tw.Engine().Ui();
    ui.SetSafeArea(area.left, area.top, area.right, area.bottom);
    m.menu->Show();
    game.tw.StepSeconds(1.1);
    ASSERT_TRUE(game.PressButton(m.button));
    game.tw.StepSeconds(1);
    ui.Layout(); // headless runs lay the UI out only when asked
    game.tw.Step();
    ui.Layout();
    auto inside = [&](engine::scene::Component& c) { return area.Inside(c); };
    EXPECT_TRUE(inside(*m.panel->GetButton()));
    EXPECT_TRUE(inside(*m.panel->ProceedButton()));
    EXPECT_TRUE(inside(*m.panel->GetButton()
                            ->GetTransform()
                            .Parent()
                            ->GetGameObject()
                            .GetComponent<engine::ui::RectTransform>()))
        << "the card";
    EXPECT_EQ(ui.CheckTouchTargets(), 0) << "the buttons stay large enough to touch";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, MissilePanelFit,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1280, 720},
                                           std::pair{2340, 1080}));

} // namespace
