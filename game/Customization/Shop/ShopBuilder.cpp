/*
 * Creates the object tree of the shop screen and wires its components to each other. Build works
 * from the inside out: first the panel, tabs, pagers and buttons, then the controller that is
 * given them, then the view that needs the controller, and last the pop-up that needs the view.
 * The pages start without cards; the controller receives MakeCard as a function for filling them.
 * Positions are fixed numbers in panel or card units, so a change of one size usually means
 * checking its neighbours.
 */
#include "game/Customization/Shop/ShopBuilder.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/Customization/Shop/ContainerMover.h"
#include "game/Customization/Shop/MovableUIContainer.h"
#include "game/Customization/Shop/PageSwipe.h"
#include "game/Customization/Shop/ShopButtons.h"
#include "game/Customization/Shop/ShopPanelLayout.h"
#include "game/Customization/Shop/ShopPopUp.h"
#include "game/Customization/Shop/ShopView.h"
#include "game/Customization/Shop/SkinUI.h"
#include "game/Customization/Shop/SkinUiViewController.h"
#include "game/UI/ObjectsSwitcher.h"
#include "game/UI/UiStyle.h"

#include <string>
#include <vector>

namespace game::Customization {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;
using engine::scene::Transform;
using game::UI::UiStyle;

namespace {

// Three columns 226 apart take 2 * 226 + 210 = 662 of the window's 690 width, and two rows 244
// apart take 244 + 226 = 470 of its 480 height.
constexpr Vec2 CardSize{210, 226};
constexpr Vec2 WindowSize{690, 480};
constexpr Color Gold{1.0f, 0.80f, 0.22f, 1};

ui::Image& Shape(engine::scene::World& world, const std::string& name, Transform& parent, Vec2 size,
                 const Color& color, ui::ImageShape shape, float radius = 0) {
    return UiStyle::Shape(world, name, parent, shape, size, {0, 0}, color, radius);
}

// Builds one card in the page's next free slot and returns its SkinUI with all the parts handed
// over. Texts start empty or at "0", to be filled in later.
SkinUI& MakeCard(engine::scene::World& world, Transform& page) {
    // Must be read before the button is created, since that adds a child to the page. The count
    // serves as the slot number, so a page may hold nothing but cards.
    const int index = page.ChildCount();
    // Slots fill left to right, upper row first: index 0 gives (-226, 122), and index 4 gives
    // column 4 % 3 - 1 = 0 and the lower row, so (0, -122). There are places for six; a seventh
    // card would land on the fourth.
    const float x = float(index % 3 - 1) * 226.0f, y = index < 3 ? 122.0f : -122.0f;
    ui::Button& button = ui::UiFactory::CreateButton(world, "SkinUI", page, CardSize, {}, {0, 0, 0, 0});
    button.GetComponent<ui::RectTransform>()->SetAnchoredPosition({x, y});
    Transform& card = button.GetTransform();
    ui::Image& background =
        Shape(world, "Background", card, CardSize, Color::White(), ui::ImageShape::RoundedRectangle, 28);
    ui::Image& icon =
        Shape(world, "Icon", card, {150, 86}, Color::White(), ui::ImageShape::RoundedRectangle, 26);
    icon.GetRectTransform()->SetAnchoredPosition({0, 26});
    // wheels under the picture, so a card reads as a car at a glance
    for (float wx : {-44.0f, 44.0f}) {
        ui::Image& wheel = Shape(world, "Wheel", icon.GetTransform(), {40, 40}, {0.12f, 0.12f, 0.14f, 1},
                                 ui::ImageShape::Circle);
        // The picture is 86 high, so its lower edge is at -43; wheels centred at -44 stick out
        // beneath it by about half. As children of the icon they follow it when it moves.
        wheel.GetRectTransform()->SetAnchoredPosition({wx, -44});
    }
    ui::Text& name = UiStyle::Label(world, "Name", card, {200, 40}, "", 28, UiStyle::Ink);
    name.SetOutline({0, 0, 0, 0}, 0);
    name.GetRectTransform()->SetAnchoredPosition({0, -42});
    ui::Image& coin = Shape(world, "Coin", card, {34, 34}, Gold, ui::ImageShape::Circle);
    coin.GetRectTransform()->SetAnchoredPosition({-52, -84});
    ui::Text& price = UiStyle::Label(world, "Price", card, {130, 44}, "0", 34, UiStyle::Ink);
    price.SetOutline({0, 0, 0, 0}, 0);
    price.GetRectTransform()->SetAnchoredPosition({18, -84});
    ui::Image& lock = Shape(world, "Lock", card, {46, 40}, {0.15f, 0.17f, 0.25f, 0.9f},
                            ui::ImageShape::RoundedRectangle, 8);
    lock.GetRectTransform()->SetAnchoredPosition({76, 88});
    ui::Image& shackle = Shape(world, "Shackle", lock.GetTransform(), {30, 30}, {0.15f, 0.17f, 0.25f, 0.9f},
                               ui::ImageShape::Ring);
    shackle.SetBorderWidth(6);
    // The lock's body is 40 high, with its top at 20. The ring is 30 across and centred at 22, so
    // it spans 7 to 37 and its lower part overlaps the body.
    shackle.GetRectTransform()->SetAnchoredPosition({0, 22});
    // The frame reaches 8 units beyond the card on each side. That makes it 226 wide, exactly the
    // column spacing, so the frames of neighbouring cards would just touch; a wider one would
    // overlap the next card.
    ui::Image& selection = Shape(world, "Selection", card, CardSize + Vec2(16, 16), UiStyle::Start,
                                 ui::ImageShape::RoundedRectangle, 34);
    selection.SetBorderWidth(9);
    ui::Text& title = UiStyle::Label(world, "Title", card, {200, 36}, "", 26);
    title.SetOutline(UiStyle::Ink, 4);
    title.GetRectTransform()->SetAnchoredPosition({0, 92});
    // The button itself is created with a transparent colour, so the visible background is made
    // the graphic it acts on.
    button.SetTargetGraphic(&background);
    button.GetGameObject().AddComponent<ui::CanvasGroup>();
    auto& reactive = button.GetGameObject().AddComponent<SkinUiReactiveButton>();
    auto& skinUi = button.GetGameObject().AddComponent<SkinUI>();
    skinUi.SetParts({&background, &icon, &name, &price, &coin, &lock, &selection, &title, &reactive});
    return skinUi;
}

// Creates a pager with PagesPerTab empty pages, all at the same place: ContainerMover::Init
// spreads them out later. It should therefore run before the pages are shown, and after KeepPages
// has removed the spare ones.
ContainerMover& BuildPager(engine::scene::World& world, Transform& window, const std::string& name,
                           ui::Text& counter) {
    ui::RectTransform& pagerRect = ui::UiFactory::CreateRect(world, name, window, WindowSize);
    auto& mover = pagerRect.GetGameObject().AddComponent<ContainerMover>();
    std::vector<MovableUIContainer*> pages;
    for (int i = 0; i < ShopBuilder::PagesPerTab; ++i) {
        ui::RectTransform& pageRect = ui::UiFactory::CreateRect(
            world, name + " Page " + std::to_string(i + 1), pagerRect.GetTransform(), WindowSize);
        auto& page = pageRect.GetGameObject().AddComponent<MovableUIContainer>();
        // Each page is its own parent for cards, so MakeCard counts only the cards of that page.
        page.SetParent(pageRect.GetTransform());
        pages.push_back(&page);
    }
    mover.SetParts(&counter, pages);
    return mover;
}

// Gives a tab two bars of the same size and place, one coloured and one fully transparent, so the
// switcher has an image for either state. The tab is 104 high and ends at -52; a bar 12 high
// centred at -62 starts at -56, 4 units below it.
game::UI::ObjectsSwitcher& TabSwitcher(engine::scene::World& world,
                                       game::UI::DefaultTextReactiveButton& tab) {
    Transform& t = tab.GetTransform();
    ui::Image& on = Shape(world, "Chosen", t, {240, 12}, UiStyle::Title, ui::ImageShape::RoundedRectangle, 6);
    on.GetRectTransform()->SetAnchoredPosition({0, -62});
    ui::Image& off =
        Shape(world, "NotChosen", t, {240, 12}, {0, 0, 0, 0}, ui::ImageShape::RoundedRectangle, 6);
    off.GetRectTransform()->SetAnchoredPosition({0, -62});
    auto& switcher = tab.GetGameObject().AddComponent<game::UI::ObjectsSwitcher>();
    switcher.SetImages(&on, &off);
    return switcher;
}

} // namespace

ShopPopUp& ShopBuilder::Build(engine::scene::World& world, Transform& screensRoot) {
    ui::RectTransform& shopRect = ui::UiFactory::CreateRect(world, "ShopPopUp", screensRoot);
    shopRect.Stretch();
    Transform& shop = shopRect.GetTransform();
    shopRect.GetGameObject().AddComponent<ui::CanvasGroup>();

    ui::Image& panel = UiStyle::RoundedPanel(world, "ShopPanel", shop, {1040, 860}, 48);
    // The same place ShopPanelLayout uses for portrait. Its first late update sets the position
    // again from the real screen shape, so a change here must be made there too.
    UiStyle::Place(*panel.GetRectTransform(), {0.5f, 0}, {0, 24});
    panel.GetGameObject().AddComponent<ShopPanelLayout>();
    Transform& p = panel.GetTransform();

    auto& skinsTab = UiStyle::TextButton(world, "SkinsTab", p, {300, 104}, "BODIES", UiStyle::Accent);
    UiStyle::Place(*skinsTab.GetGameObject().GetComponent<ui::RectTransform>(), {0.5f, 1}, {-170, -28});
    auto& wheelsTab = UiStyle::TextButton(world, "TrailsTab", p, {300, 104}, "WHEELS", UiStyle::Accent);
    UiStyle::Place(*wheelsTab.GetGameObject().GetComponent<ui::RectTransform>(), {0.5f, 1}, {170, -28});

    ui::RectTransform& window = ui::UiFactory::CreateRect(world, "PagesWindow", p, WindowSize);
    UiStyle::Place(window, {0.5f, 1}, {0, -168});
    // The mask clips the pages waiting at the sides. The next page's left edge is at 700 - 345 =
    // 355, beyond the window's own edge at 345.
    window.GetGameObject().AddComponent<ui::RectMask>();
    ui::Text& counter = UiStyle::Label(world, "PageCounter", p, {240, 56}, "1/1", 40);
    UiStyle::Place(*counter.GetRectTransform(), {0.5f, 1}, {0, -660});
    // Both pagers write to the one counter, so it shows whichever called UpdateContainer last; a
    // change of tab has to refresh it.
    ContainerMover& skinsMover = BuildPager(world, window.GetTransform(), "SkinsPages", counter);
    ContainerMover& wheelsMover = BuildPager(world, window.GetTransform(), "WheelsPages", counter);
    // The two pagers fill the same window, so only one may be active at a time; the bodies come
    // first.
    wheelsMover.GetGameObject().SetActive(false);

    // Named after the way the pages travel, not the side the button is on: MoveLeft stands at the
    // right edge, reads ">" and brings the next page. MoveRight is its mirror image.
    auto& left = UiStyle::TextButton(world, "MoveLeft", p, {120, 170}, ">", UiStyle::Accent);
    UiStyle::Place(*left.GetGameObject().GetComponent<ui::RectTransform>(), {1, 1}, {-20, -320});
    auto& right = UiStyle::TextButton(world, "MoveRight", p, {120, 170}, "<", UiStyle::Accent);
    UiStyle::Place(*right.GetGameObject().GetComponent<ui::RectTransform>(), {0, 1}, {20, -320});

    // The last argument chooses the component the button gets: a SkinBuyButton, which plays the
    // buying sound on a click.
    auto& buy = UiStyle::TextButton(world, "BuyButton", p, {300, 124}, "BUY", UiStyle::Start,
                                    [](engine::scene::GameObject& o) -> game::UI::DefaultTextReactiveButton& {
                                        return o.AddComponent<SkinBuyButton>();
                                    });
    // The three lower buttons are 300 wide with centres 340 apart, which leaves gaps of 40. They
    // span -490 to 490 in a panel that reaches 520 to either side.
    UiStyle::Place(*buy.GetGameObject().GetComponent<ui::RectTransform>(), {0.5f, 0}, {-340, 36});
    auto& watch = UiStyle::TextButton(world, "WatchForMoneyButton", p, {300, 124}, "+ AD", Gold);
    UiStyle::Place(*watch.GetGameObject().GetComponent<ui::RectTransform>(), {0.5f, 0}, {0, 36});
    auto& close = UiStyle::TextButton(world, "CloseButton", p, {300, 124}, "DONE", UiStyle::Muted);
    UiStyle::Place(*close.GetGameObject().GetComponent<ui::RectTransform>(), {0.5f, 0}, {340, 36});

    auto& controller = shopRect.GetGameObject().AddComponent<SkinUiViewController>();
    SkinUiViewController::Parts parts;
    parts.mainBuyButton = &buy;
    parts.additionalBuyButton = &watch;
    parts.skinsContainerMover = &skinsMover;
    parts.wheelsContainerMover = &wheelsMover;
    parts.moveLeftButton = &left;
    parts.moveRightButton = &right;
    // The return type is spelled out because a lambda would otherwise deduce a plain SkinUI and
    // try to copy the component. The world is held by reference and must outlive the controller.
    parts.makeCard = [&world](Transform& page) -> SkinUI& { return MakeCard(world, page); };
    controller.SetParts(std::move(parts));

    // the window takes the drags between the cards too (an image that only takes the pointer)
    ui::UiFactory::CreateImage(world, "SwipeArea", window.GetTransform(), WindowSize, {0, 0, 0, 0})
        .GetTransform()
        .SetSiblingIndex(0);
    // Sits on the window, the common parent of both pagers, so one component serves both tabs; it
    // asks the controller at each swipe which of them is open.
    window.GetGameObject().AddComponent<PageSwipe>().SetController(controller);

    auto& view = shopRect.GetGameObject().AddComponent<ShopView>();
    // The two TabSwitcher calls may run in either order, which is harmless as each touches only
    // its own tab.
    view.SetParts(&TabSwitcher(world, skinsTab), &TabSwitcher(world, wheelsTab), &controller);
    auto& popUp = shopRect.GetGameObject().AddComponent<ShopPopUp>();
    // The pop-up treats the close button as its proceed button: the handler set in ShopPopUp::Show
    // runs on its click.
    popUp.SetProceedButton(&close);
    popUp.SetParts(&view, &skinsTab, &wheelsTab);
    return popUp;
}

} // namespace game::Customization
