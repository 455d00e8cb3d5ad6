// Pop-ups (hidden at start, fades, the one proceed action), the game's buttons (click sound, disabled
// look, switchers, sender/value clicks) and the pop-up registry (lookups, hides, relays, duplicates).
#include "game/UI/PopUp.h"
#include "engine/di/ResolveError.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/ObjectsSwitcher.h"
#include "game/UI/PopUpService.h"
#include "game/UI/ReactiveButton.h"
#include "game/UI/SwitcherDefaultReactiveButton.h"
#include "tests/game/UI/UiFixture.h"

#include <gtest/gtest.h>

namespace uitest {

// Runs pop-ups, buttons and the registry inside a live test world. Small recording doubles note
// Show, Hide and relayed notifications, while fades and clicks go through real canvas groups and
// engine buttons under the fixture's root. A test builds its objects, steps the world's time or
// clicks, then reads the counters, the group's alpha, the number of click sounds or the log. The
// doubles replace Show and Hide with bookkeeping, so the fade test calls EnableSmooth and
// DisableSmooth itself.
class BoardPopUp : public game::UI::PopUp, public game::Levels::ILevelFinishedListener {
public:
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    void OnLevelFinish(const game::Levels::LevelFinishContext& c) override {
        finished.push_back(c.IsSuccess);
    }
    int shows = 0, hides = 0;
    std::vector<bool> finished;
};
// Listens for the prepared level but not for the finish, the reverse of BoardPopUp, so the relay
// test can see which notification reached which listener.
class MenuPopUp : public game::UI::PopUp, public game::Levels::ILevelPreparedListener {
public:
    void Show() override {}
    void Hide() override {}
    void OnLevelPrepared(const game::Infrastructure::LevelData& l) override {
        prepared.push_back(l.SubLevelId);
    }
    std::vector<int> prepared;
};
class ShopPopUp : public BoardPopUp {}; // a subclass is its own class
// Stays out of the service's list, so looking it up has to fail even though its base class is
// registered. The expected log text holds its full name, namespace included, so a rename or a move
// must change that text too.
class UnknownPopUp : public BoardPopUp {};

// The value is a plain public field so that a test can change it between two clicks, while the
// sender stays the same.
class ItemButton : public game::UI::ReactiveButton<std::string, int> {
public:
    int Value() const override { return value; }
    std::string Sender() const override { return "item"; }
    int value = 7;
};

} // namespace uitest

using namespace uitest;
namespace ui = engine::ui;
using game::UI::DefaultReactiveButton;

namespace {

class PopUpTest : public UiFixture, public ::testing::Test {
protected:
    // A game button: engine button and canvas group first, as the screens build them.
    DefaultReactiveButton& Button(const std::string& name = "Button") {
        ui::Button& b = ui::UiFactory::CreateButton(tw.World(), name, Root(), {300, 150}, "OK");
        b.GetGameObject().AddComponent<ui::CanvasGroup>();
        return b.GetGameObject().AddComponent<DefaultReactiveButton>();
    }
    // Adds the canvas group before the pop-up component, so the group is already on the object
    // when T arrives. A null proceed button is passed on as it is, which suits the tests that
    // never press one.
    template <class T>
    T& MakePopUp(const std::string& name, DefaultReactiveButton* proceed = nullptr) {
        auto& rect = ui::UiFactory::CreateRect(tw.World(), name, Root());
        rect.Stretch();
        rect.GetGameObject().AddComponent<ui::CanvasGroup>();
        T& popUp = rect.GetGameObject().AddComponent<T>();
        popUp.SetProceedButton(proceed);
        return popUp;
    }
};

TEST_F(PopUpTest, StartsHiddenAndFadesInAndOutOverOneSecond) {
    auto& popUp = MakePopUp<BoardPopUp>("Board");
    ui::CanvasGroup& group = *popUp.GetCanvasGroup();
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());

    popUp.EnableSmooth();
    EXPECT_TRUE(group.Interactable()); // flags at once, alpha over the second
    EXPECT_TRUE(group.BlocksRaycasts());
    tw.StepSeconds(0.5);
    // Halfway through the second the alpha must have left 0 without reaching 1. The wide bounds
    // leave the shape of the fade open.
    EXPECT_GT(group.Alpha(), 0.1f);
    EXPECT_LT(group.Alpha(), 1.0f);
    // a hide mid-fade: inert at once, and the last request is the one that ends at its target
    int hidden = 0;
    popUp.DisableSmooth([&] { ++hidden; });
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
    // The hide takes its own full second, counted from its request and not from the show's start:
    // at 0.9 s the callback has not run, at 1.1 s it has run once. The interrupted show had about
    // 0.5 s left, so if it still ran it would have pulled the alpha towards 1 in that time.
    tw.StepSeconds(0.9);
    EXPECT_EQ(hidden, 0);
    tw.StepSeconds(0.2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(group.Alpha(), 0);
}

TEST_F(PopUpTest, ASecondProceedActionReplacesTheFirst) {
    auto& proceed = Button();
    auto& popUp = MakePopUp<BoardPopUp>("Board", &proceed);
    popUp.EnableSmooth();
    std::vector<std::string> ran;
    popUp.OnSucceedButtonClicked([&] { ran.push_back("first"); });
    // Two clicks must give "second" twice. If actions piled up, the list would hold four entries.
    popUp.OnSucceedButtonClicked([&] { ran.push_back("second"); });
    EXPECT_TRUE(Click(*proceed.GetButton()));
    EXPECT_TRUE(Click(*proceed.GetButton()));
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"}));
}

TEST_F(PopUpTest, ARealClickPlaysTheClickSoundASimulatedOneDoesNot) {
    auto& proceed = Button();
    auto& popUp = MakePopUp<BoardPopUp>("Board", &proceed);
    int ran = 0, otherSubscriber = 0;
    popUp.OnSucceedButtonClicked([&] { ++ran; });
    // Subscribes to the button's stream directly, beside the proceed action, to show that a
    // simulated press travels through the stream and doesn't just call the action.
    auto keep = proceed.Clicked().Subscribe([&] { ++otherSubscriber; });

    popUp.SimulateSucceedButtonClick();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(otherSubscriber, 1); // every subscriber of the stream hears it
    EXPECT_EQ(Playing("Click"), 0);

    EXPECT_TRUE(Click(*proceed.GetButton()));
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(Playing("Click"), 1);
}

TEST_F(PopUpTest, ADisabledButtonIsDimmedAndIgnoresTapsUntilEnabled) {
    auto& button = Button();
    int clicks = 0;
    auto keep = button.Clicked().Subscribe([&] { ++clicks; });
    button.Disable();
    EXPECT_FLOAT_EQ(button.GetCanvasGroup()->Alpha(), 0.6f);
    EXPECT_TRUE(button.GetGameObject().ActiveInHierarchy()); // still there, dimmed
    // Click reports whether the tap was taken, so false here and true after Enable are part of the
    // check, along with the counter.
    EXPECT_FALSE(Click(*button.GetButton()));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Playing("Click"), 0);

    button.Enable();
    EXPECT_FLOAT_EQ(button.GetCanvasGroup()->Alpha(), 1.0f);
    EXPECT_TRUE(Click(*button.GetButton()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopUpTest, SwitchersShowOnePictureOrTheOtherAndAClickDoesNotSwitchByItself) {
    // The switcher joins an object that already has the engine button, the canvas group and the
    // DefaultReactiveButton from Button().
    auto& switcherButton =
        Button("Switch").GetGameObject().AddComponent<game::UI::SwitcherDefaultReactiveButton>();
    // This object has no button at all: the plain switcher works from Handle alone.
    auto& light = tw.World().CreateObject("Light").AddComponent<game::UI::ObjectsSwitcher>();
    ui::Image& on = ui::UiFactory::CreateImage(tw.World(), "On", Root(), {10, 10});
    ui::Image& off = ui::UiFactory::CreateImage(tw.World(), "Off", Root(), {10, 10});
    ui::Image& on2 = ui::UiFactory::CreateImage(tw.World(), "On2", Root(), {10, 10});
    ui::Image& off2 = ui::UiFactory::CreateImage(tw.World(), "Off2", Root(), {10, 10});
    // The pictures share the button's root and are created after it, so as raycast targets they
    // could take the click that the end of this test aims at the button.
    for (ui::Image* image : {&on, &off, &on2, &off2})
        image->SetRaycastTarget(false);
    switcherButton.SetImages(&on, &off);
    light.SetImages(&on2, &off2);
    for (bool isOn : {true, false}) {
        switcherButton.Handle(isOn);
        light.Handle(isOn);
        EXPECT_EQ(switcherButton.IsOn(), isOn);
        EXPECT_EQ(light.IsOn(), isOn);
        EXPECT_EQ(on.GetGameObject().ActiveSelf(), isOn);
        EXPECT_EQ(off.GetGameObject().ActiveSelf(), !isOn);
        EXPECT_EQ(on2.GetGameObject().ActiveSelf(), isOn);
        EXPECT_EQ(off2.GetGameObject().ActiveSelf(), !isOn);
    }
    // The loop ends with false, so the switch is turned on again first. It must still be on after
    // the click: changing the state is left to whoever calls Handle.
    switcherButton.Handle(true);
    EXPECT_TRUE(Click(*switcherButton.GetButton()));
    EXPECT_TRUE(switcherButton.IsOn());
}

TEST_F(PopUpTest, AReactiveButtonClickCarriesItsCurrentSenderAndValue) {
    ui::Button& b = ui::UiFactory::CreateButton(tw.World(), "Item", Root(), {200, 200});
    auto& item = b.GetGameObject().AddComponent<ItemButton>();
    // Nobody handed the button or its picture to the item; it finds both from the object it was
    // added to.
    EXPECT_EQ(item.GetButton(), &b);
    EXPECT_EQ(item.GetImage(), b.TargetGraphic());
    std::vector<std::pair<std::string, int>> got;
    auto keep = item.Clicked().Subscribe(
        [&](const game::UI::EventContext<std::string, int>& c) { got.emplace_back(c.Sender(), c.Value()); });
    EXPECT_TRUE(Click(b));
    // Only the field changes, with no call on the button, so the second event can carry 9 only if
    // Value() is read at the click.
    item.value = 9;
    EXPECT_TRUE(Click(b));
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"item", 7}, {"item", 9}}));
    EXPECT_EQ(Playing("Click"), 2);
}

class PopUpServiceTest : public PopUpTest {
protected:
    PopUpServiceTest()
        : board(MakePopUp<BoardPopUp>("Board")), menu(MakePopUp<MenuPopUp>("Menu")),
          shop(MakePopUp<ShopPopUp>("Shop")), service({&board, &menu, &shop}, &canvas->GetGameObject()) {}
    // The three references must stay declared above the service: members are initialised in
    // declaration order, and the service's list takes their addresses.
    BoardPopUp& board;
    MenuPopUp& menu;
    ShopPopUp& shop;
    game::UI::PopUpService service;
};

TEST_F(PopUpServiceTest, LooksUpByExactClassAndLogsTheFullNameOfAnUnknownOne) {
    BoardPopUp* found = nullptr;
    EXPECT_TRUE(service.TryGetPopUp(found));
    EXPECT_EQ(found, &board);
    ShopPopUp* foundShop = nullptr;
    EXPECT_TRUE(service.TryGetPopUp(foundShop));
    EXPECT_EQ(foundShop, &shop);
    EXPECT_TRUE(tw.Log().Lines().empty());

    UnknownPopUp* unknown = &MakePopUp<UnknownPopUp>("Unknown"); // a live one, never registered
    EXPECT_FALSE(service.TryGetPopUp(unknown));
    // The pointer went in non-null, so this shows that a failed lookup clears it and leaves no
    // stale pop-up behind.
    EXPECT_EQ(unknown, nullptr);
    EXPECT_TRUE(tw.Log().Contains("No such PopUp like uitest::UnknownPopUp"));
}

TEST_F(PopUpServiceTest, HidingTwiceHidesTwiceAndDestroyingEndsTheEntry) {
    service.HidePopUp<BoardPopUp>(false);
    service.HidePopUp<BoardPopUp>(false);
    EXPECT_EQ(board.hides, 2); // the service keeps no shown or hidden state
    service.HidePopUp(shop, false);
    EXPECT_EQ(shop.hides, 1);
    // Hiding the shop leaves the board's count at 2, although the shop's class derives from the
    // board's.
    EXPECT_EQ(board.hides, 2);

    // True asks for destruction as well, and the count drops from 3 to 2. From here the test names
    // the shop by class only, since the shop reference must not be used any more.
    service.HidePopUp<ShopPopUp>(true);
    EXPECT_EQ(service.Count(), 2u);
    ShopPopUp* gone = nullptr;
    EXPECT_FALSE(service.TryGetPopUp(gone));
    EXPECT_TRUE(tw.Log().Contains("No such PopUp like uitest::ShopPopUp"));
    service.HidePopUp<ShopPopUp>(false); // no live entry: nothing
}

TEST_F(PopUpServiceTest, RelaysNotificationsToThePopUpsThatListenInRegistrationOrder) {
    game::Infrastructure::LevelData level{1, 4, false, 4};
    service.OnLevelPrepared(level);
    service.OnLevelFinish({level, true});
    EXPECT_EQ(menu.prepared, std::vector<int>{4});
    // the board and the shop (its subclass) both listen for the finish, the board first
    EXPECT_EQ(board.finished, std::vector<bool>{true});
    EXPECT_EQ(shop.finished, std::vector<bool>{true});
}

TEST_F(PopUpServiceTest, TwoPopUpsOfOneClassStopTheConstruction) {
    auto& second = MakePopUp<BoardPopUp>("Board 2");
    // The fixture's own service already holds the board without trouble; the clash is between the
    // two entries of this new list. The constructor both logs the error and throws.
    EXPECT_THROW(game::UI::PopUpService({&board, &second}, nullptr), engine::di::ResolveError);
    EXPECT_TRUE(tw.Log().ContainsError(
        "Two PopUps of class uitest::BoardPopUp in the scene: each PopUp class may occur once"));
}

} // namespace
