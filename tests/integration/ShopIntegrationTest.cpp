// The shop in the whole game, headless, as a player uses it: the menu's shop button, a card, the buy
// button and the close button clicked through the UI's event system; then a stage started and the
// program restarted on the same save folder: the body bought is owned and worn, and the analytics log
// has its unlock.
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/Core/GameSettings.h"
#include "game/Customization/Services/SkinApplyService.h"
#include "game/Customization/Shop/ContainerMover.h"
#include "game/Customization/Shop/MovableUIContainer.h"
#include "game/Customization/Shop/PageSwipe.h"
#include "game/Customization/Shop/ShopPopUp.h"
#include "game/Customization/Shop/ShopView.h"
#include "game/Customization/Shop/SkinUI.h"
#include "game/Customization/Shop/SkinUiViewController.h"
#include "game/Customization/SkinsContainer.h"
#include "game/Infrastructure/SaveDataSerializer.h"
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/Integrations/LocalEventLog.h"
#include "game/Missiles/Missile.h"
#include "game/Missiles/MissileLaunchPlace.h"
#include "game/Missiles/MissileLauncher.h"
#include "game/PlayerLogic/Player.h"
#include "game/ScoreLogic/MoneyService.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "tests/support/GameBoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace game::Infrastructure;
using game::Customization::ShopPopUp;
using game::Customization::SkinUiViewController;
using tests::support::GameBoot;
using tests::support::TestWorld;

namespace {

// Owns one run of the game for a test: a headless world on a chosen save folder, and the game
// booted in it. A test builds it, may write a saved record into the world's Prefs, then calls
// Start; Get and Shop are for after that. Going out of scope ends the run, so a second Game on the
// same folder acts as a restart of the program.
struct Game {
    TestWorld tw;
    // Empty until Start, which leaves room to put a record in the Prefs before the game boots.
    // Declared after tw, so it is destroyed first and the game never outlives the world it runs
    // in.
    std::optional<GameBoot> boot;

    explicit Game(const std::filesystem::path& saveDir) : tw(Options(saveDir)) {}
    static tests::support::TestWorldOptions Options(const std::filesystem::path& saveDir) {
        auto o = GameBoot::WorldOptions();
        o.saveDir = saveDir;
        return o;
    }
    // Returns void because ASSERT_TRUE can only be used in a function that does. The step to the
    // level's game state comes first so that the scene scope Get resolves from is there.
    void Start() {
        boot.emplace(tw);
        ASSERT_TRUE(boot->StepToLevelGameState());
    }
    // Dereferences boot, so it must not be called before Start.
    template <class T>
    T& Get() {
        return boot->SceneScope().Resolve<T>();
    }
    SkinUiViewController& Shop() { return *tw.World().FindObjectOfType<SkinUiViewController>(true); }
    // Clicks through the UI's event system rather than calling the button's handler, and fails if
    // the click is not taken. The one step afterwards gives the game a frame to react before the
    // test looks at the result.
    void Click(game::UI::DefaultReactiveButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(tw.Engine().Ui().Events().SimulateClick(*button->GetButton()));
        tw.Step();
    }
};

// Runs in three blocks on one folder: buy and quit, read the event log, start again. Each Game
// ends with its block, so what the later blocks see has come through the files on disk.
TEST(ShopIntegrationTest, ABodyBoughtInTheShopIsOwnedAndWornAfterARestart) {
    // The process id keeps test processes running side by side out of each other's folder. Ids are
    // reused by the system, so a folder left under the same name is removed first and the test
    // starts with no save.
    const auto dir = std::filesystem::temp_directory_path() / ("hd_shop_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int bought = -1, price = 0;
    {
        Game game(dir);
        GamePlayerData record;
        record.Money = 5000;
        record.IsTutorialShown = true;
        record.SkinsSaveData.OpenedSkins = {0, 1};
        record.SkinsSaveData.OpenedWheels = {0, 1};
        // Has to be stored before Start, so that the booting game finds it as its save.
        game.tw.Prefs().SetString(SaveLoadDataService::SaveKey, SaveDataSerializer::Serialize(record));
        game.Start();
        ASSERT_TRUE(game.tw.StepUntil([&] { return game.Shop().IsBuilt(); }, 60 * 10))
            << "the tabs are built";
        auto* menu = game.tw.World().FindObjectOfType<game::UI::MainMenuUIPopUp>(true);
        ASSERT_TRUE(
            game.tw.StepUntil([&] { return menu->ShopButton()->GetGameObject().ActiveInHierarchy(); }));
        game.Click(menu->ShopButton());
        auto* shop = game.tw.World().FindObjectOfType<ShopPopUp>(true);
        ASSERT_TRUE(shop->IsOpen());
        game.tw.StepSeconds(1.1); // the fade

        // the cheapest body not owned, on the first page
        const auto& skins = game.Get<game::Customization::SkinsContainer>().Skins();
        // Ids run from 0 and a page holds six cards, so an id below 6 means the first page, where
        // the card can be clicked without paging. bought < 0 takes the first candidate whatever
        // its price; after that only a strictly lower price replaces it, so with prices 900, 700,
        // 700 the second card wins and the third does not.
        for (const auto& handle : game.Shop().SkinUis())
            if (auto* card = handle.Get(); card && card->IsLocked() && card->Id() < 6 &&
                                           (bought < 0 || skins[size_t(card->Id())].Price < price)) {
                bought = card->Id();
                price = skins[size_t(bought)].Price;
            }
        // Bodies 0 and 1 are owned in the record, so a locked one has an id of at least 2. This
        // also stops the test when nothing was found and bought is still -1.
        ASSERT_GE(bought, 2);
        auto card = std::find_if(game.Shop().SkinUis().begin(), game.Shop().SkinUis().end(),
                                 [&](const auto& h) { return h.Get()->Id() == bought; });
        // A click on a card only puts the body on the car. The money is taken by the buy button,
        // so the balance is read between the two clicks.
        game.Click((*card)->Button());
        EXPECT_EQ(game.Get<game::Customization::SkinApplyService>().SkinId(), bought) << "previewed";
        auto& money = game.Get<game::ScoreLogic::MoneyService>();
        const int before = money.CurrentValue();
        game.Click(game.tw.World().FindObject("BuyButton")->GetComponent<game::UI::DefaultReactiveButton>());
        EXPECT_EQ(money.CurrentValue(), before - price);
        EXPECT_FALSE((*card)->IsLocked());
        game.Click(shop->ProceedButton());
        EXPECT_FALSE(shop->IsOpen());
        // Closing the shop puts the saved body back when the previewed one was not bought, so this
        // also shows that the purchase changed the saved choice.
        EXPECT_EQ(game.Get<game::Customization::SkinApplyService>().SkinId(), bought) << "bought is kept";
        // play a little of the stage, then quit (the quit save)
        game.Click(menu->ProceedButton());
        game.tw.StepSeconds(3);
        // The quit is only requested here; the steps after it let the game carry it out and save
        // while the world still exists.
        game.tw.RequestQuit();
        game.tw.StepSeconds(1);
    }
    { // the analytics heard the unlock from the shop
        // Read after the first Game is gone, so the log is no longer being written.
        std::ifstream log(dir / game::Integrations::LocalEventLog::FileName);
        const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        // The value is logged as a decimal number: for body 3 the text looked for ends in
        // "value":3.0}. The closing ".0}" keeps 3 from matching 30.
        EXPECT_NE(text.find(R"("fields":{"name":"Unlock_Car","value":)" + std::to_string(bought) + ".0}"),
                  std::string::npos)
            << text;
    }
    {
        // No record is written to the Prefs this time; the purchase can only come from what the
        // first run saved in the folder.
        Game game(dir);
        game.Start();
        ASSERT_TRUE(game.tw.StepUntil([&] { return game.Shop().IsBuilt(); }, 60 * 10));
        const GamePlayerData* record = game.Get<SaveLoadDataService>().GamePlayerData();
        ASSERT_NE(record, nullptr);
        const auto& owned = record->SkinsSaveData.OpenedSkins;
        EXPECT_NE(std::find(owned.begin(), owned.end(), bought), owned.end());
        // The saved choice and the body really on the car are checked apart, since a record could
        // load correctly without being applied.
        EXPECT_EQ(record->SkinsSaveData.CurrentSkinId, bought);
        EXPECT_EQ(game.Get<game::Customization::SkinApplyService>().SkinId(), bought)
            << "worn after the restart";
    }
    std::filesystem::remove_all(dir);
}

// Loaded missiles sit on the car the shop shows: they are hidden while it is open, stay hidden (and loaded)
// on a previewed body, and show again on the car's places when it closes.
TEST(ShopIntegrationTest, LoadedMissilesHideInTheShopAndComeBackOnTheWornBody) {
    Game game({});
    GamePlayerData record;
    record.IsTutorialShown = true;
    record.SkinsSaveData.OpenedSkins = {0, 1};
    game.tw.Prefs().SetString(SaveLoadDataService::SaveKey, SaveDataSerializer::Serialize(record));
    game.Start();
    ASSERT_TRUE(game.tw.StepUntil([&] { return game.Shop().IsBuilt(); }, 60 * 10));
    auto& player = game.Get<game::PlayerLogic::Player>();
    auto& launcher = game.Get<game::Missiles::MissileLauncher>();
    // Loads straight through the launcher, without the missile panel, as only the showing and
    // hiding matter here.
    launcher.LoadMissiles(player.MissileLaunchPlaces(), -1);
    game.tw.StepSeconds(0.6); // grown
    const int loaded = launcher.LoadedCount();
    ASSERT_GT(loaded, 0);
    // ActiveInHierarchy is also false when a parent is inactive, so a missile counts as hidden
    // whether it or something above it was switched off. Each call counts afresh.
    auto shown = [&] {
        int n = 0;
        for (auto* m : launcher.LoadedMissiles())
            n += m->GetGameObject().ActiveInHierarchy();
        return n;
    };
    ASSERT_EQ(shown(), loaded);

    auto* menu = game.tw.World().FindObjectOfType<game::UI::MainMenuUIPopUp>(true);
    ASSERT_TRUE(game.tw.StepUntil([&] { return menu->ShopButton()->GetGameObject().ActiveInHierarchy(); }));
    game.Click(menu->ShopButton());
    auto* shop = game.tw.World().FindObjectOfType<ShopPopUp>(true);
    ASSERT_TRUE(shop->IsOpen());
    game.tw.StepSeconds(1.1);
    EXPECT_EQ(shown(), 0) << "hidden in the shop";
    // Body 1 is owned in the record, so it can be worn without a purchase.
    auto other = std::find_if(game.Shop().SkinUis().begin(), game.Shop().SkinUis().end(),
                              [&](const auto& h) { return h.Get()->Id() == 1; });
    ASSERT_NE(other, game.Shop().SkinUis().end());
    game.Click((*other)->Button()); // another body on the car
    game.tw.StepSeconds(0.2);
    EXPECT_EQ(game.Get<game::Customization::SkinApplyService>().SkinId(), 1);
    EXPECT_EQ(shown(), 0) << "still hidden on the previewed body";

    game.Click(shop->ProceedButton());
    EXPECT_FALSE(shop->IsOpen());
    game.tw.StepSeconds(0.2);
    // Asked for again after the shop closed: the car wears another body now, and its places need
    // not be those the missiles were first loaded on.
    const auto places = player.MissileLaunchPlaces();
    // A body with fewer places keeps fewer missiles: 4 loaded on a body with 2 places leave 2,
    // while 2 loaded on a body with 4 stay 2.
    EXPECT_EQ(launcher.LoadedCount(), std::min(loaded, int(places.size())));
    EXPECT_EQ(shown(), launcher.LoadedCount()) << "back on the car once the shop closed";
    for (auto* m : launcher.LoadedMissiles()) {
        auto* parent = m->GetTransform().Parent();
        // The parent is tested for null first, so a missile attached to nothing fails the check.
        EXPECT_TRUE(parent && std::any_of(places.begin(), places.end(),
                                          [&](auto* p) { return &p->GetTransform() == parent; }))
            << "on the worn body's places";
    }
}

TEST(ShopPagesTest, FourteenOrMoreBodiesFillPagesOfSixAndTheCounterFollows) {
    Game game({});
    game.Start();
    ASSERT_TRUE(game.tw.StepUntil([&] { return game.Shop().IsBuilt(); }, 60 * 10));
    auto& shop = game.Shop();
    auto* mover = shop.Mover(false);
    const size_t bodies = shop.SkinUis().size();
    // Division rounded up: 14 bodies give 19 / 6 = 3 pages, 18 give 23 / 6 = 3, and 19 give 24 / 6
    // = 4.
    const size_t pages = (bodies + 5) / 6;
    ASSERT_EQ(mover->SkinContainers().size(), pages) << "as many pages as the cards fill";
    // With 14 bodies the pages hold 6, 6 and 2. The page count asserted above keeps the index in
    // range and the unsigned subtraction from going below zero.
    for (size_t p = 0; p < pages; ++p)
        EXPECT_EQ(mover->SkinContainers()[p]->SkinUIs().size(), std::min<size_t>(6, bodies - p * 6));
    auto* counter = game.tw.World().FindObject("PageCounter")->GetComponent<engine::ui::Text>();
    // The counter shown to the player starts at 1, while CurrentId starts at 0.
    EXPECT_EQ(counter->GetText(), "1/" + std::to_string(pages));
    mover->UpdateContainer();
    // MoveLeft goes on to the next page and raises CurrentId; MoveRight goes back.
    mover->MoveLeft();
    EXPECT_EQ(mover->CurrentId(), 1);
    mover->MoveLeft(); // during the slide: dropped
    EXPECT_EQ(mover->CurrentId(), 1);
    // Long enough for the slide to end; a move made sooner would be dropped like the one above.
    game.tw.StepSeconds(0.1);
    mover->MoveRight();
    game.tw.StepSeconds(0.1);
    mover->MoveRight(); // past the first page: dropped
    EXPECT_EQ(mover->CurrentId(), 0);
    // Takes the index of a card, not of a page: with 14 bodies, card 13 lies on page 13 / 6 = 2,
    // the last. That is two steps, about 0.12 s, well inside the half second waited.
    mover->SlideTo(int(bodies) - 1); // the last page, a step every 0.06 s
    game.tw.StepSeconds(0.5);
    EXPECT_EQ(mover->CurrentId(), int(pages) - 1);
    EXPECT_TRUE(game.tw.Log().Contains("Slides to skin " + std::to_string(pages - 1)));
    mover->SlideTo(9999); // no such card: back to the first page
    game.tw.StepSeconds(0.5);
    EXPECT_EQ(mover->CurrentId(), 0);

    // a swipe to the left pages on once, however far the finger goes on
    auto* swipe = game.tw.World().FindObjectOfType<game::Customization::PageSwipe>(true);
    ASSERT_NE(swipe, nullptr);
    engine::ui::PointerEventData drag;
    drag.pressPosition = {500, 400};
    // The press position stays at x = 500 while the finger moves 20, 80, 200 and 300 units to the
    // left, so all four events belong to one swipe and may turn only one page.
    for (float x : {480.0f, 420.0f, 300.0f, 200.0f}) {
        drag.position = {x, 400};
        swipe->OnDrag(drag);
        game.tw.Step();
    }
    EXPECT_EQ(mover->CurrentId(), 1);
    game.tw.StepSeconds(0.1);
    // The changed press position is what makes this a new swipe; the earlier one has already
    // turned its page. CurrentId changes within OnDrag, so no step is needed before the check.
    drag.pressPosition = {200, 420}; // a new press, to the right: back
    drag.position = {320, 420};
    swipe->OnDrag(drag);
    EXPECT_EQ(mover->CurrentId(), 0);
}

} // namespace

namespace {

TEST(ShopRulesTest, AFreshRecordPreviewsWithoutBuyingOwnedWheelsSaveAtOnceAndAWatchPaysTwice) {
    Game game({});
    GamePlayerData record;
    record.Money = 250;
    record.IsTutorialShown = true;
    record.SkinsSaveData.OpenedSkins = {0, 1};
    record.SkinsSaveData.OpenedWheels = {0, 1};
    game.tw.Prefs().SetString(SaveLoadDataService::SaveKey, SaveDataSerializer::Serialize(record));
    game.Start();
    int unlocks = 0;
    ASSERT_TRUE(game.tw.StepUntil([&] { return game.Shop().IsBuilt(); }, 60 * 10));
    auto& shop = game.Shop();
    // Subscribed only once the shop is built, so the counter sees later unlocks and not those made
    // while building. Declared after unlocks, which its callback refers to, and so destroyed
    // before it.
    auto sub = shop.CustomUnlocked().Subscribe([&](const auto&) { ++unlocks; });
    const auto& skins = game.Get<game::Customization::SkinsContainer>().Skins();
    // Kept for the whole test and read again after later clicks, so it must go on pointing at the
    // live record.
    const auto* saved = game.Get<SaveLoadDataService>().GamePlayerData();
    // a fresh record: 0 and 1 owned, 0 selected, every VIP body owned (announced once each, at build)
    for (const auto& handle : shop.SkinUis()) {
        auto* card = handle.Get();
        const bool vip = skins[size_t(card->Id())].SkinType == game::Customization::SkinType::VIP;
        // Locked means neither one of the two owned ids nor VIP: body 1 is open, a VIP body is
        // open whatever its id, and another body with id 4 is locked.
        EXPECT_EQ(card->IsLocked(), !(card->Id() <= 1 || vip)) << card->Id();
        EXPECT_EQ(card->IsSelected(), card->Id() == 0) << card->Id();
        if (vip) {
            // The record written above lists only 0 and 1, so a VIP id found here was added by the
            // game itself.
            EXPECT_NE(std::find(saved->SkinsSaveData.OpenedSkins.begin(),
                                saved->SkinsSaveData.OpenedSkins.end(), card->Id()),
                      saved->SkinsSaveData.OpenedSkins.end());
        }
    }
    EXPECT_EQ(unlocks, 0) << "the VIP unlocks were announced when the tabs were built, not again";

    auto* menu = game.tw.World().FindObjectOfType<game::UI::MainMenuUIPopUp>(true);
    ASSERT_TRUE(game.tw.StepUntil([&] { return menu->ShopButton()->GetGameObject().ActiveInHierarchy(); }));
    game.Click(menu->ShopButton());
    auto* shopPopUp = game.tw.World().FindObjectOfType<ShopPopUp>(true);
    auto& applied = game.Get<game::Customization::SkinApplyService>();
    // a body dearer than the balance: previewed, not buyable, and closing puts the saved body back
    auto dear = std::find_if(shop.SkinUis().begin(), shop.SkinUis().end(), [&](const auto& h) {
        // Strictly above the balance of 250, since a body costing exactly 250 could still be
        // bought.
        return h.Get()->IsLocked() && skins[size_t(h.Get()->Id())].Price > 250;
    });
    ASSERT_NE(dear, shop.SkinUis().end());
    game.Click((*dear)->Button());
    EXPECT_EQ(applied.SkinId(), (*dear)->Id());
    auto* buy = game.tw.World().FindObject("BuyButton")->GetComponent<game::UI::DefaultReactiveButton>();
    EXPECT_FALSE(buy->GetButton()->Interactable()) << "too dear: the buy button is off";
    game.Click(shopPopUp->ProceedButton());
    EXPECT_EQ(applied.SkinId(), 0) << "the saved body is back";
    EXPECT_EQ(saved->SkinsSaveData.CurrentSkinId, 0);

    // an owned wheel kind tapped on the wheels tab is the saved choice at once
    game.Click(menu->ShopButton());
    // The wheel cards are on a tab of their own, which has to be opened before one of them can be
    // clicked.
    game.Click(game.tw.World().FindObject("TrailsTab")->GetComponent<game::UI::DefaultReactiveButton>());
    auto owned = std::find_if(shop.WheelUis().begin(), shop.WheelUis().end(),
                              [&](const auto& h) { return h.Get()->Id() == 1; });
    game.Click((*owned)->Button());
    // Checked while the shop is still open: an owned kind is saved by the tap itself, without the
    // buy or close button.
    EXPECT_EQ(saved->SkinsSaveData.CurrentWheelId, 1);
    EXPECT_FALSE(buy->GetButton()->Interactable()) << "owned: nothing to buy";

    // the rewarded money button: a test ad watched to its end pays twice SkinWatchRewardAmount
    auto& money = game.Get<game::ScoreLogic::MoneyService>();
    const int before = money.CurrentValue();
    game.tw.StepSeconds(4); // the test network's first ad loads
    game.Click(
        game.tw.World().FindObject("WatchForMoneyButton")->GetComponent<game::UI::DefaultReactiveButton>());
    // The money comes only when the ad has run to its end, so the test waits for the balance to
    // change, for at most 600 steps. If the reward amount were 100, a balance of 250 would become
    // 250 + 2 * 100 = 450.
    ASSERT_TRUE(game.tw.StepUntil([&] { return money.CurrentValue() != before; }, 60 * 10));
    EXPECT_EQ(money.CurrentValue(),
              before + 2 * game.Get<game::Core::GameSettings>().SkinWatchRewardAmount());
    EXPECT_FALSE(game.tw.World().FindObject("WatchForMoneyButton")) << "hidden after a watch";
}

} // namespace
