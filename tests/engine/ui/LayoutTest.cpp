/*
 * Checks where layout groups put their children, which polygon a partly filled image gets, and
 * when a canvas is laid out again. Layout tests build a group with children of known size, run a
 * layout and compare the children's rectangles, measured from the group's upper-left corner. The
 * fill tests need no world and judge polygons by area and corner points. The last test counts
 * canvas layouts around a series of changes, so it depends on the canvases having settled before
 * each one.
 */
#include "UiTestWorld.h"

#include "engine/ui/FillGeometry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"

#include <functional>

using namespace uitest;

namespace {
// World rect of a child relative to the group's upper-left corner, y counted downward.
Rect FromTopLeft(const RectTransform& group, const RectTransform& child) {
    Rect g = group.WorldRect(), c = child.WorldRect();
    return {c.x - g.x, g.YMax() - c.YMax(), c.width, c.height};
}

// Sums the cross products of neighbouring corners, with the modulo closing the polygon. Dropping
// the sign makes the result independent of the winding direction, and an empty polygon gives 0.
float Area(const std::vector<Vec2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 &p = poly[i], &q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) * 0.5f;
}
} // namespace

TEST_F(UiTestWorld, VerticalGroupPlacesActiveChildrenInSiblingOrder) {
    RectTransform& group = UiFactory::CreateRect(world, "Group", Root(), {400, 1000});
    VerticalLayoutGroup& layout = group.GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({10, 10, 20, 0});
    layout.SetSpacing(5);
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    RectTransform& a = UiFactory::CreateRect(world, "a", group.GetTransform(), {100, 50});
    RectTransform& hidden = UiFactory::CreateRect(world, "hidden", group.GetTransform(), {100, 300});
    RectTransform& b = UiFactory::CreateRect(world, "b", group.GetTransform(), {200, 60});
    b.SetPivot({0, 0}); // pivots are kept, placement is by the rectangle
    hidden.GetGameObject().SetActive(false);
    ui.Layout();
    // The side paddings leave 380 of the 400 units, so a is centred at 10 + (380 - 100) / 2 = 150.
    // Its top is the upper padding of 20.
    EXPECT_EQ(FromTopLeft(group, a), (Rect{150, 20, 100, 50}));
    // The inactive child takes neither height nor spacing, so b follows a directly: 20 + 50 + 5 =
    // 75.
    EXPECT_EQ(FromTopLeft(group, b), (Rect{100, 75, 200, 60}));

    hidden.GetGameObject().SetActive(true); // laid out again before drawing
    ui.BuildDrawList();
    // With the hidden child back, its 300 units and one more gap push b from 75 to 380.
    EXPECT_EQ(FromTopLeft(group, b), (Rect{100, 380, 200, 60}));
    b.SetSiblingIndex(0);
    ui.Layout();
    EXPECT_EQ(FromTopLeft(group, b), (Rect{100, 20, 200, 60}));
}

TEST_F(UiTestWorld, HorizontalGroupSharesWidthWhenItControlsSizes) {
    RectTransform& group = UiFactory::CreateRect(world, "Group", Root(), {310, 100});
    HorizontalLayoutGroup& layout = group.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(5);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    RectTransform& a = UiFactory::CreateRect(world, "a", group.GetTransform(), {10, 10});
    RectTransform& b = UiFactory::CreateRect(world, "b", group.GetTransform(), {999, 10});
    ui.Layout();
    // The children's own widths of 10 and 999 are ignored. What remains after the gap is split
    // evenly: (310 - 5) / 2 = 152.5, and the second child starts 5 further on.
    EXPECT_EQ(FromTopLeft(group, a), (Rect{0, 0, 152.5f, 100}));
    EXPECT_EQ(FromTopLeft(group, b), (Rect{157.5f, 0, 152.5f, 100}));
}

TEST_F(UiTestWorld, GridFillsRowsFromUpperLeft) {
    RectTransform& group = UiFactory::CreateRect(world, "Grid", Root(), {350, 400});
    GridLayoutGroup& grid = group.GetGameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 80});
    grid.SetSpacing({10, 20});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&UiFactory::CreateRect(world, "c", group.GetTransform(), {1, 1}));
    ui.Layout();
    // The extra 10 in the sum stands for the gap that the last column does not need. 360 / 110 is
    // 3.27, rounded down to 3.
    EXPECT_EQ(grid.ColumnCount(5), 3); // (350 + 10) / 110
    EXPECT_EQ(FromTopLeft(group, *cells[2]), (Rect{220, 0, 100, 80}));
    // Index 4 falls in the second row and second column: x is 100 + 10 and y is 80 + 20.
    EXPECT_EQ(FromTopLeft(group, *cells[4]), (Rect{110, 100, 100, 80}));

    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    cells[0]->GetGameObject().SetActive(false);
    ui.Layout();
    EXPECT_EQ(FromTopLeft(group, *cells[1]), (Rect{0, 0, 100, 80}));
    // With cell 0 inactive, cell 4 is the fourth one placed. In two columns that is again the
    // second row and second column, so its rectangle does not change.
    EXPECT_EQ(FromTopLeft(group, *cells[4]), (Rect{110, 100, 100, 80}));
}

TEST(FillGeometry, HorizontalFromTheLeftRadialClockwiseFromTheTop) {
    Rect r{0, 0, 200, 100};
    auto h = FillGeometry::Polygon(r, FillMethod::Horizontal, 0.3f);
    EXPECT_FLOAT_EQ(Area(h), 0.3f * 200 * 100);
    // 0.3 of a width of 200 is 60. The area check alone would also accept a fill from the right
    // side.
    for (Vec2 p : h)
        EXPECT_LE(p.x, 60.0001f);

    Rect square{0, 0, 2, 2};
    auto quarter = FillGeometry::Polygon(square, FillMethod::Radial360, 0.25f);
    const std::vector<Vec2> expected{{1, 1}, {1, 2}, {2, 2}, {2, 1}}; // centre, top, upper-right, right
    ASSERT_EQ(quarter.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(quarter[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(quarter[i].y, expected[i].y, 1e-5f) << i;
    }
    // On a rectangle that is not square, equal angles do not sweep equal areas, but half a turn
    // covers half of it by symmetry.
    EXPECT_NEAR(Area(FillGeometry::Polygon(r, FillMethod::Radial360, 0.5f)), 0.5f * 200 * 100, 0.01f);
    EXPECT_NEAR(Area(FillGeometry::Polygon(r, FillMethod::Radial360, 1.0f)), 200 * 100, 0.01f);
    auto eighth = FillGeometry::Polygon(square, FillMethod::Radial360, 0.125f);
    EXPECT_NEAR(eighth.back().x, 2, 1e-5f); // 45 degrees clockwise: the upper-right corner
    EXPECT_NEAR(eighth.back().y, 2, 1e-5f);

    EXPECT_TRUE(FillGeometry::Polygon(r, FillMethod::Radial360, 0).empty());
    // A negative amount is clamped to nothing and gives no polygon, just like 0. A rectangle
    // without width gives none either, even when it is not partly filled.
    EXPECT_TRUE(FillGeometry::Polygon(r, FillMethod::Horizontal, -1).empty());
    EXPECT_TRUE(FillGeometry::Polygon({0, 0, 0, 10}, FillMethod::None, 1).empty());
    EXPECT_NEAR(Area(FillGeometry::Polygon(r, FillMethod::Vertical, 7)), 200 * 100, 0.01f); // clamped
}

// A canvas is laid out again only when something in its hierarchy changed; a change the pass makes
// itself (a group placing a new child) costs at most one more pass, and the other canvas is left alone.
TEST_F(UiTestWorld, ACanvasIsLaidOutAgainOnlyWhenSomethingInItChanged) {
    RectTransform& group = UiFactory::CreateRect(world, "Group", Root(), {400, 1000});
    VerticalLayoutGroup& layout = group.GetGameObject().AddComponent<VerticalLayoutGroup>();
    RectTransform& a = UiFactory::CreateRect(world, "a", group.GetTransform(), {100, 50});
    RectTransform& b = UiFactory::CreateRect(world, "b", group.GetTransform(), {200, 60});
    Canvas& other = UiFactory::CreateCanvas(world, "Other");
    RectTransform& loose = UiFactory::CreateRect(world, "loose", other.GetTransform(), {10, 10});
    // Placing children can itself mark a canvas as changed, so a few layouts in a row are run
    // until nothing is pending.
    auto settle = [&] {
        for (int i = 0; i < 3; ++i)
            ui.Layout();
    };
    // Runs exactly one layout and returns how many canvases it worked on, as the difference of a
    // running counter.
    auto passes = [&] {
        int64_t before = ui.CanvasLayouts();
        ui.Layout();
        return ui.CanvasLayouts() - before;
    };
    settle();
    ASSERT_EQ(passes(), 0);

    struct Change {
        const char* what;
        std::function<void()> apply;
        // Rows that leave this out get 1. Moving a child between canvases sets 2, since the one it
        // leaves and the one it joins both change.
        int canvases = 1; // laid out again
    };
    // The rows build on each other and their order matters. The child a is hidden before it is
    // shown, b is reordered before it is destroyed, and the group's spacing is changed while the
    // group is still switched on.
    const Change changes[] = {
        {"a resized",
         [&] {
             a.SetSizeDelta({100, 80});
         }},
        {"anchors",
         [&] {
             a.SetAnchors({0, 0}, {1, 0});
         }},
        {"pivot",
         [&] {
             group.SetPivot({0, 1});
         }},
        {"a child hidden", [&] { a.GetGameObject().SetActive(false); }},
        {"a child shown", [&] { a.GetGameObject().SetActive(true); }},
        {"siblings reordered", [&] { b.SetSiblingIndex(0); }},
        {"a child moved in from the other canvas",
         [&] { loose.GetTransform().SetParent(&group.GetTransform()); }, 2},
        {"a child made",
         [&] {
             UiFactory::CreateRect(world, "c", group.GetTransform(), {50, 50});
         }},
        {"a child destroyed", [&] { world.Destroy(b.GetGameObject()); }},
        {"a group setting", [&] { layout.SetSpacing(12); }},
        {"the group switched off", [&] { layout.SetEnabled(false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        EXPECT_EQ(passes(), change.canvases);
        settle();
        // Shows that the change has been fully absorbed, so the next row's count cannot include
        // leftovers from this one.
        EXPECT_EQ(passes(), 0);
    }

    // moving a rectangle leaves its children where they are relative to it: no pass
    group.SetAnchoredPosition({30, 40});
    group.GetTransform().SetLocalPosition({5, 6, 0});
    EXPECT_EQ(passes(), 0);
    // the screen is every canvas's business
    ui.SetScreenSize(1280, 720);
    // There are two canvases here, the root one and "Other", and both depend on the screen size.
    // The safe area below affects both in the same way.
    EXPECT_EQ(passes(), 2);
    ui.SetSafeArea(0, 40, 0, 0);
    EXPECT_EQ(passes(), 2);
    settle();
    EXPECT_EQ(passes(), 0);
}
