/*
 * Builds the whole finish board as one tree: a stretched root with a dim layer, then a content
 * rectangle holding a score column and a roulette column. Build makes the rectangles and widgets
 * from the top down, while the helpers draw the pictures, register the row template and paint the
 * dial. Flat shapes are listed back to front, so the order of the calls is the drawing order. The
 * components come after the widgets they drive, because each receives plain pointers to them
 * through SetParts. No services are handed over here: the returned pop-up still needs Init or
 * Inject.
 */
#include "game/UI/FinishLevelPopUpBuilder.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ScoreLogic/ScoreBoardView.h"
#include "game/ScoreLogic/ScoreBoardViewUI.h"
#include "game/UI/DefaultTextReactiveButton.h"
#include "game/UI/FinishLevelPopUp.h"
#include "game/UI/RewardRoulette.h"
#include "game/UI/RouletteModifierValues.h"
#include "game/UI/ScoreViewsBuilder.h"
#include "game/UI/UiStyle.h"

#include <cmath>

namespace game::UI {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;
using Transform = engine::scene::Transform;

namespace {

// Anchor points as fractions of the parent, with y pointing up.
constexpr Vec2 Top{0.5f, 1}, Bottom{0.5f, 0};

// One flat shape of a drawn picture.
ui::Image& Shape(engine::scene::World& world, Transform& parent, ui::ImageShape shape, Vec2 size, Vec2 at,
                 const Color& color, float turn = 0) {
    // The radius follows the shorter side, so a 230 by 90 bar gets corners of 18; other shapes get
    // 0.
    const float radius = shape == ui::ImageShape::RoundedRectangle ? std::min(size.x, size.y) * 0.2f : 0;
    return UiStyle::Shape(world, "Shape", parent, shape, size, at, color, radius, turn);
}

// An empty 300 by 220 frame, one per picture, so that a picture can be shown or hidden as a single
// object. Its shapes are placed by offsets from the frame's middle.
engine::scene::GameObject& Picture(engine::scene::World& world, Transform& holder, const char* name) {
    return ui::UiFactory::CreateRect(world, name, holder, {300, 220}).GetGameObject();
}

// Makes all the win pictures at once, one on top of the other in the same holder. None is switched
// off here; choosing the one to show is left to the pop-up, which gets this list.
std::vector<engine::scene::GameObject*> WinPictures(engine::scene::World& world, Transform& holder) {
    using S = ui::ImageShape;
    const Color gold = Color::FromHex(0xF2B705), deep = Color::FromHex(0xB57F00),
                light = Color::FromHex(0xFFE37A);
    std::vector<engine::scene::GameObject*> out;
    { // a cup
        auto& p = Picture(world, holder, "WinCup");
        Transform& t = p.GetTransform();
        Shape(world, t, S::Ring, {90, 90}, {-92, 40}, deep).SetBorderWidth(16);
        Shape(world, t, S::Ring, {90, 90}, {92, 40}, deep).SetBorderWidth(16);
        Shape(world, t, S::Circle, {170, 170}, {0, 40}, gold);
        // Spans y 40.5 to 125.5 and so squares off the upper half of the circle (y -45 to 125):
        // the bowl gets a flat rim and keeps its round bottom.
        Shape(world, t, S::Rectangle, {170, 85}, {0, 83}, gold);
        Shape(world, t, S::RoundedRectangle, {36, 70}, {0, -60}, deep);
        Shape(world, t, S::RoundedRectangle, {130, 34}, {0, -95}, gold);
        Shape(world, t, S::Circle, {40, 40}, {-40, 70}, light);
        out.push_back(&p);
    }
    { // a star of eight points
        auto& p = Picture(world, holder, "WinStar");
        Transform& t = p.GetTransform();
        // Two equal squares, one turned by 45 degrees, give the eight points. The 120 gold pair
        // over the 150 dark pair leaves a dark edge of 15 along the sides.
        Shape(world, t, S::Rectangle, {150, 150}, {0, 0}, deep, 0);
        Shape(world, t, S::Rectangle, {150, 150}, {0, 0}, deep, 45);
        Shape(world, t, S::Rectangle, {120, 120}, {0, 0}, gold, 0);
        Shape(world, t, S::Rectangle, {120, 120}, {0, 0}, gold, 45);
        Shape(world, t, S::Circle, {70, 70}, {0, 0}, light);
        for (float x : {-125.0f, 125.0f})
            Shape(world, t, S::Circle, {26, 26}, {x, 60}, light);
        out.push_back(&p);
    }
    { // a crown
        auto& p = Picture(world, holder, "WinCrown");
        Transform& t = p.GetTransform();
        Shape(world, t, S::RoundedRectangle, {230, 90}, {0, -45}, gold);
        for (float x : {-95.0f, 0.0f, 95.0f}) {
            // A 70 square on its corner reaches about 49.5 up from y 10, so the spike ends near
            // 59.5, inside the ball centred at 70 with radius 17. Its lower half merges with the
            // band, whose top is at y 0.
            Shape(world, t, S::Rectangle, {70, 70}, {x, 10}, gold, 45);
            Shape(world, t, S::Circle, {34, 34}, {x, 70}, light);
        }
        for (float x : {-60.0f, 0.0f, 60.0f})
            Shape(world, t, S::Circle, {28, 28}, {x, -45}, Color::FromHex(0xE8453C));
        out.push_back(&p);
    }
    return out;
}

std::vector<engine::scene::GameObject*> LosePictures(engine::scene::World& world, Transform& holder) {
    using S = ui::ImageShape;
    std::vector<engine::scene::GameObject*> out;
    { // waves over a sinking car
        auto& p = Picture(world, holder, "LoseSplash");
        Transform& t = p.GetTransform();
        Shape(world, t, S::RoundedRectangle, {120, 60}, {0, 10}, Color::FromHex(0x2F6BDE), 12);
        for (float x : {-55.0f, 35.0f})
            Shape(world, t, S::Circle, {34, 34}, {x, -10}, Color::FromHex(0x1B1F2A));
        Shape(world, t, S::RoundedRectangle, {280, 70}, {0, -60}, Color::FromHex(0x3FA9F5));
        // Four circles of 70, set 70 apart, cover exactly the 280 width of the slab below. Their
        // tops reach y 5, 30 above the slab's top at -25, and they come after the car so that they
        // hide its lower part.
        for (float x : {-105.0f, -35.0f, 35.0f, 105.0f})
            Shape(world, t, S::Circle, {70, 70}, {x, -30}, Color::FromHex(0x3FA9F5));
        for (float x : {-70.0f, 80.0f})
            Shape(world, t, S::Circle, {22, 22}, {x, 70}, Color::FromHex(0xBFE6FF));
        out.push_back(&p);
    }
    { // a sunk tile
        auto& p = Picture(world, holder, "LoseTile");
        Transform& t = p.GetTransform();
        const float r = 90;
        // A regular hexagon of side r is the union of three r by r x 1.732 (root of 3) rectangles
        // turned 60 degrees apart; here the side is 90 and the distance between opposite sides
        // about 156. The extra 90 degrees puts a corner at the top.
        for (float turn : {0.0f, 60.0f, 120.0f})
            Shape(world, t, S::Rectangle, {r, r * 1.732f}, {0, 0}, Color::FromHex(0xE8453C), turn + 90);
        Shape(world, t, S::RoundedRectangle, {150, 12}, {-10, 10}, Color::FromHex(0x5A1010), 30);
        Shape(world, t, S::RoundedRectangle, {90, 12}, {40, -25}, Color::FromHex(0x5A1010), -40);
        out.push_back(&p);
    }
    { // a rain cloud
        auto& p = Picture(world, holder, "LoseCloud");
        Transform& t = p.GetTransform();
        const Color cloud = Color::FromHex(0x7A8394);
        Shape(world, t, S::Circle, {120, 120}, {-50, 40}, cloud);
        Shape(world, t, S::Circle, {150, 150}, {30, 55}, cloud);
        Shape(world, t, S::RoundedRectangle, {260, 80}, {0, 0}, cloud);
        for (float x : {-80.0f, -20.0f, 40.0f, 100.0f})
            Shape(world, t, S::RoundedRectangle, {12, 50}, {x, -75}, Color::FromHex(0x3FA9F5), -15);
        out.push_back(&p);
    }
    return out;
}

// The row template: the place number, the badge, the name and the score.
void RegisterRowTemplate(engine::scene::World& world) {
    // The name must be the one given to the score board in Build, since the board knows its rows
    // only by it. The callback keeps a reference to the world, not a copy.
    world.Templates().Register(FinishLevelPopUpBuilder::RowTemplate, [&world](
                                                                         engine::scene::GameObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({860, 90});
        Transform& t = root.GetTransform();
        ui::Image& bg = ui::UiFactory::CreateImage(world, "RowBackground", t, {860, 90}, {1, 1, 1, 0.07f});
        bg.SetShape(ui::ImageShape::RoundedRectangle);
        bg.SetCornerRadius(24);
        bg.SetRaycastTarget(false);
        bg.GetRectTransform()->Stretch();
        ui::Image& badge = ui::UiFactory::CreateImage(world, "Badge", t, {72, 72}, Color::White());
        badge.SetShape(ui::ImageShape::Circle);
        badge.SetRaycastTarget(false);
        UiStyle::Place(*badge.GetRectTransform(), {0, 0.5f}, {24, 0});
        ui::Text& num = UiStyle::Label(world, "Place", badge.GetTransform(), {72, 72}, "1", 44, UiStyle::Ink);
        num.SetOutline(Color::White(), 0);
        ui::Text& name = UiStyle::Label(world, "Name", t, {500, 80}, "", 46);
        name.SetAlignment(ui::TextAnchor::MiddleLeft);
        // A long name shrinks from 46 down to 24 to stay within its 500 units, which end at 624,
        // just short of the score's box starting at 630.
        name.SetBestFit(true, 24, 46);
        UiStyle::Place(*name.GetRectTransform(), {0, 0.5f}, {124, 0});
        ui::Text& score = UiStyle::Label(world, "Score", t, {200, 80}, "0", 50, UiStyle::Title);
        score.SetAlignment(ui::TextAnchor::MiddleRight);
        UiStyle::Place(*score.GetRectTransform(), {1, 0.5f}, {-30, 0});
        // The parts are filled by position. Name, score and place number are all Text pointers, so
        // swapping them would still compile and put the values in the wrong labels.
        root.AddComponent<game::ScoreLogic::ScoreBoardViewUI>().SetParts({&name, &score, &num, &badge, &bg});
    });
}

// Multipliers 2 to 6 have a colour each; any other value shares the default one, so two such
// neighbours differ only by their labels.
Color SectorColor(int modifier) {
    switch (modifier) {
    case 2:
        return Color::FromHex(0x3FA9F5);
    case 3:
        return Color::FromHex(0x3DDC6A);
    case 4:
        return Color::FromHex(0x2BC4B4);
    case 5:
        return Color::FromHex(0xFF8A3D);
    case 6:
        return Color::FromHex(0xE8453C);
    default:
        return Color::FromHex(0xB05CE0);
    }
}

// The dial: each sector from the needle rotation where the measure reaches its entry's angle up to the
// previous entry's (the top one up to the swing's end); below the last entry's angle the lookup gives
// the first entry, and so does the dial.
void BuildDial(engine::scene::World& world, Transform& dial, const RouletteModifierValuesDictionary& table) {
    const float swing = RewardRoulette::SwingAngle, d = 2 * FinishLevelPopUpBuilder::DialRadius;
    struct Sector {
        float from, to; // needle rotations, degrees, from < to
        int modifier;
    };
    std::vector<Sector> sectors;
    // The walk goes down from the swing's upper end, and each entry takes what lies between its
    // own rotation and the lowest one reached so far. If the swing were 90 and two entries fell at
    // 30 and -40, the sectors would be 30 to 90 and -40 to 30, with -90 to -40 left over.
    float upper = swing;
    for (const RouletteModifierValue& value : table.Values) {
        // An entry beyond the lower end of the swing is cut off there, so no sector leaves the
        // needle's range.
        float lower = std::max(-swing, RewardRoulette::RotationForMeasure(value.Angle));
        // An entry at the same rotation as an earlier one, or above it, has no width left and gets
        // no sector.
        if (lower < upper)
            sectors.push_back({lower, upper, value.Modifier});
        // Taking the minimum keeps the edge from moving back up after an out-of-order entry, which
        // would make sectors overlap.
        upper = std::min(upper, lower);
    }
    // The part left over below the last entry. The empty check also guards front(), which must not
    // be called on an empty table.
    if (upper > -swing && !table.Values.empty())
        sectors.push_back({-swing, upper, table.Values.front().Modifier});
    // The backing plate is 14 units wider than the dial all round and runs 4 degrees past the
    // swing at both ends, hence the turn of swing + 4 and the fill of 2 x swing + 8 degrees.
    ui::Image& back =
        Shape(world, dial, ui::ImageShape::Circle, {d + 28, d + 28}, {0, 0}, UiStyle::Panel, swing + 4);
    back.SetFillMethod(ui::FillMethod::Radial360);
    back.SetFillAmount((2 * swing + 8) / 360);
    for (const Sector& s : sectors) {
        // radial fill runs clockwise from 12 o'clock; turned to the sector's upper edge it covers the sector
        ui::Image& wedge =
            Shape(world, dial, ui::ImageShape::Circle, {d, d}, {0, 0}, SectorColor(s.modifier), s.to);
        // A sector from 30 to 90 is turned to 90 and filled by 60 / 360, a sixth of the circle,
        // which runs clockwise back down to 30.
        wedge.SetFillMethod(ui::FillMethod::Radial360);
        wedge.SetFillAmount((s.to - s.from) / 360);
        // The middle of the sector in radians, and 0.36 of the diameter: 180 units out on a dial
        // of radius 250.
        float middle = 0.017453292f * (s.from + s.to) / 2, r = d * 0.36f;
        ui::Text& label =
            UiStyle::Label(world, "Multiplier", dial, {120, 70}, engine::log::Format("x{0}", s.modifier), 46);
        // Rotation grows counter-clockwise from 12 o'clock, hence the minus on the sine: a middle
        // of 90 degrees puts the label straight to the left, at (-180, 0).
        label.GetRectTransform()->SetAnchoredPosition({-std::sin(middle) * r, std::cos(middle) * r});
    }
}

} // namespace

// `table` may be null: the board is still complete, but the dial has no sectors and the roulette
// gets no values.
FinishLevelPopUp& FinishLevelPopUpBuilder::Build(engine::scene::World& world, Transform& safeArea,
                                                 const RouletteModifierValuesDictionary* table) {
    ui::RectTransform& popUpRect = ui::UiFactory::CreateRect(world, "FinishLevelPopUp", safeArea);
    popUpRect.Stretch();
    popUpRect.GetGameObject().AddComponent<ui::CanvasGroup>();
    Transform& popUp = popUpRect.GetTransform();
    // a dim layer over the arena that takes the pointers while the board is up
    ui::Image& dim =
        ui::UiFactory::CreateImage(world, "Dim", popUp, {100, 100}, {0.02f, 0.03f, 0.08f, 0.55f});
    dim.GetRectTransform()->Stretch();

    // The content and its two columns get sizes here but no places: the pop-up receives all three
    // and arranges them to suit the window.
    ui::RectTransform& content = ui::UiFactory::CreateRect(world, "BoardContent", popUp, {940, 1800});
    ui::RectTransform& scores =
        ui::UiFactory::CreateRect(world, "ScoreColumn", content.GetTransform(), {940, 1000});
    ui::RectTransform& rouletteColumn =
        ui::UiFactory::CreateRect(world, "RouletteColumn", content.GetTransform(), {940, 640});

    // the pictures, at the top of the score column
    ui::RectTransform& pictures =
        ui::UiFactory::CreateRect(world, "Pictures", scores.GetTransform(), {940, 220});
    UiStyle::Place(pictures, Top, {0, 0});
    auto winPictures = WinPictures(world, pictures.GetTransform());
    auto losePictures = LosePictures(world, pictures.GetTransform());

    // the board's background, its height set per showing; the header and the rows under it
    ui::Image& bg = UiStyle::RoundedPanel(world, "BoardBackground", scores.GetTransform(), {900, 750}, 48);
    UiStyle::Place(*bg.GetRectTransform(), Top, {0, -240});
    // Has to be there before the board's SetParts below, which looks it up with GetComponent.
    bg.GetGameObject().AddComponent<ui::CanvasGroup>();
    ui::RectTransform& rows = ui::UiFactory::CreateRect(world, "Rows", bg.GetTransform(), {860, 760});
    UiStyle::Place(rows, Top, {0, -36});
    auto& layout = rows.GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
    // A row of 90 plus this gap makes 100, the same as BackgroundHeightPerCar, so the background
    // grows in step with the rows. With n cars the header and rows end 156 + 100n down a
    // background of 350 + 100n, which leaves 194 at the bottom for the bonus line. A change to the
    // row height or the gap needs the same change in that constant.
    layout.SetSpacing(10);
    layout.SetChildAlignment(ui::TextAnchor::UpperCenter);
    // Created before any row, so the layout group keeps it at the top of the column.
    ui::Text& header =
        UiStyle::Label(world, "WinStatus", rows.GetTransform(), {860, 120}, "YOU WIN!", 100, UiStyle::Title);
    header.SetOutline(UiStyle::Ink, 8);
    RegisterRowTemplate(world);
    auto& board = bg.GetGameObject().AddComponent<game::ScoreLogic::ScoreBoardView>();
    board.SetParts({&rows.GetTransform(),
                    bg.GetGameObject().GetComponent<ui::CanvasGroup>(),
                    &header,
                    RowTemplate,
                    {Color::FromHex(0xFFD23F), Color::FromHex(0xD9DEE8), Color::FromHex(0xE0914A),
                     Color::FromHex(0x8A93A6)}});
    ui::Text& bonus =
        UiStyle::Label(world, "BonusLevelSign", bg.GetTransform(), {860, 80}, "", 56, UiStyle::Title);
    UiStyle::Place(*bonus.GetRectTransform(), Bottom, {0, 40});
    // Starts hidden and without text, so an ordinary stage shows no empty line.
    bonus.GetGameObject().SetActive(false);

    // the roulette: the amount with a coin, the dial with its needle, the stop button
    Transform& rc = rouletteColumn.GetTransform();
    ui::RectTransform& amountRow = ui::UiFactory::CreateRect(world, "Amount", rc, {600, 90});
    UiStyle::Place(amountRow, Top, {0, 0});
    ScoreViewsBuilder::BuildCoin(world, amountRow.GetTransform(), 80)
        .GetRectTransform()
        ->SetAnchoredPosition({-120, 0});
    ui::Text& amount =
        UiStyle::Label(world, "RewardAmount", amountRow.GetTransform(), {300, 90}, "0", 76, UiStyle::Title);
    amount.SetAlignment(ui::TextAnchor::MiddleLeft);
    amount.GetRectTransform()->SetAnchoredPosition({90, 0});
    ui::RectTransform& dial = ui::UiFactory::CreateRect(world, "Dial", rc, {2 * DialRadius, 2 * DialRadius});
    dial.SetAnchors(Top, Top); // the needle's pivot, the dial's centre, 360 units under the column's top
    dial.SetAnchoredPosition({0, -110 - DialRadius});
    // A missing table is logged and the build goes on, so the player still gets the scores and the
    // continue button.
    if (!table)
        engine::log::Error(
            "The finish board has no roulette sectors (RouletteModifierValues.json not loaded)");
    else
        BuildDial(world, dial.GetTransform(), *table);
    // Comes after the sectors so that it lies over them; at 245 units it stops just short of the
    // dial's edge.
    ui::Image& needle = Shape(world, dial.GetTransform(), ui::ImageShape::RoundedRectangle,
                              {22, DialRadius * 0.98f}, {0, 0}, UiStyle::Ink);
    needle.GetRectTransform()->SetPivot({0.5f, 0}); // it turns about the dial's centre
    ui::Image& needleFace = Shape(world, needle.GetTransform(), ui::ImageShape::RoundedRectangle,
                                  {12, DialRadius * 0.94f}, {0, 0}, Color::White());
    needleFace.GetRectTransform()->Stretch();
    // Once stretched, the size is relative to the needle: -10 leaves a border of 5 on each side,
    // so 22 by 245 gives a face of 12 by 235.
    needleFace.GetRectTransform()->SetSizeDelta({-10, -10});
    // The hub, made last to cover the foot of the needle.
    Shape(world, dial.GetTransform(), ui::ImageShape::Circle, {70, 70}, {0, 0}, Color::White());
    DefaultTextReactiveButton& stop =
        UiStyle::TextButton(world, "StopRouletteButton", rc, {320, 110}, "STOP", Color::FromHex(0xFF8A3D));
    UiStyle::Place(*stop.GetGameObject().GetComponent<ui::RectTransform>(), Top, {0, -380});
    auto& rouletteGroup = rouletteColumn.GetGameObject().AddComponent<ui::CanvasGroup>();
    auto& roulette = rouletteColumn.GetGameObject().AddComponent<RewardRoulette>();
    roulette.SetParts({&amount, &needle.GetTransform(), &stop, &rouletteGroup});
    // The same table that painted the dial, so the sector under the needle and the multiplier
    // looked up agree.
    if (table)
        roulette.SetValues(*table);

    DefaultTextReactiveButton& proceed =
        UiStyle::TextButton(world, "ContinueButton", rc, {440, 130}, "CONTINUE", UiStyle::Start);
    UiStyle::Place(*proceed.GetGameObject().GetComponent<ui::RectTransform>(), Bottom, {0, 12});
    if (ui::Text* label = proceed.Label())
        label->SetFontSize(60);

    auto& finish = popUpRect.GetGameObject().AddComponent<FinishLevelPopUp>();
    finish.SetProceedButton(&proceed);
    // Filled by position in the order of Parts. The content and the two columns share one type, as
    // do the two picture lists, so a swap would go unnoticed by the compiler.
    finish.SetParts({&board, bg.GetRectTransform(), &bonus, winPictures, losePictures, &roulette, &content,
                     &scores, &rouletteColumn});
    return finish;
}

} // namespace game::UI
