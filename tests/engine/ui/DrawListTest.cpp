/*
 * Builds small UI trees and inspects the draw list made from them: vertices, draw commands,
 * scissor rectangles and image bindings. Elements are laid out in canvas units and arrive in the
 * list as pixels, in hierarchy order, with neighbours merged into one command where their images
 * allow it. Several tests also cast a ray at a pixel, because what is drawn and what catches
 * pointers follow different rules: transparent elements still catch, clipped ones do not.
 */
#include "UiTestWorld.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiMeshBuilder.h"

using namespace uitest;
using engine::render::UiShape;

namespace {
// Returns pointers into the list's own vertex storage, so they are good only until that list is
// rebuilt or changed. The shape is stored in the vertex as a float, hence the cast in the
// comparison.
std::vector<const render::UiVertex*> VerticesOfShape(const render::UiDrawList& list, UiShape shape) {
    std::vector<const render::UiVertex*> out;
    for (const auto& v : list.vertices)
        if (v.shape == float(shape))
            out.push_back(&v);
    return out;
}
} // namespace

TEST_F(UiTestWorld, ShapesGetPixelParametersAtTheCanvasScale) {
    ui.SetScreenSize(2160, 3840); // scale factor 2
    Image& box = UiFactory::CreateImage(world, "Box", Root(), {100, 50}, Color(1, 0, 0, 1));
    box.SetShape(ImageShape::RoundedRectangle);
    box.SetCornerRadius(10);
    box.SetBorderWidth(3);
    Image& ring = UiFactory::CreateImage(world, "Ring", Root(), {80, 80});
    ring.SetShape(ImageShape::Ring);
    ring.SetBorderWidth(10);
    const auto& list = ui.BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u); // shapes share a draw call
    auto rounded = VerticesOfShape(list, UiShape::RoundedRect);
    ASSERT_EQ(rounded.size(), 4u);
    // At scale 2 the box measures 200 by 100 pixels. The parameters are its half extents 100 and
    // 50, then the corner radius 10 * 2 and the border 3 * 2.
    EXPECT_EQ(rounded[0]->params, Vec4(100, 50, 20, 6));
    EXPECT_EQ(rounded[0]->color, Color(1, 0, 0, 1));
    // quads reach one pixel past the shape for the antialiased edge; uv is pixels from the centre
    EXPECT_NEAR(std::fabs(rounded[0]->uv.x), 101, 1e-3f);
    // The box is centred on a screen 2160 pixels wide, so its left edge with the extra pixel lies
    // at 1080 - 101.
    EXPECT_NEAR(rounded[0]->pos.x, 1080 - 101, 1e-3f);
    auto rings = VerticesOfShape(list, UiShape::Ring);
    ASSERT_EQ(rings.size(), 4u);
    // The outer radius is 80 pixels. The border of 10 units takes 20 pixels off it and leaves an
    // inner radius of 60.
    EXPECT_EQ(rings[0]->params, Vec4(80, 60, 0, 0));
}

TEST_F(UiTestWorld, DrawOrderFollowsSiblingsAndGroupAlphaMultiplies) {
    Image& a = UiFactory::CreateImage(world, "A", Root(), {10, 10}, Color(1, 0, 0, 1));
    UiFactory::CreateImage(world, "B", Root(), {10, 10}, Color(0, 1, 0, 1));
    EXPECT_EQ(ui.BuildDrawList().vertices.back().color, Color(0, 1, 0, 1));
    // Index 5 is past the end with two siblings and is clamped to the last place, so A is now
    // drawn after B and its colour ends the list.
    a.GetRectTransform()->SetSiblingIndex(5);
    EXPECT_EQ(ui.BuildDrawList().vertices.back().color, Color(1, 0, 0, 1));

    CanvasGroup& g = a.GetGameObject().AddComponent<CanvasGroup>();
    g.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(ui.BuildDrawList().vertices.back().color.a, 0.25f);
    g.SetAlpha(0);
    // The four vertices left are B's quad. A adds none at zero alpha, yet the ray below still
    // finds A, since it lies on top of B.
    EXPECT_EQ(ui.BuildDrawList().vertices.size(), 4u); // not drawn, still a raycast target
    EXPECT_EQ(ui.Events().Raycast({540, 960}), &a.GetGameObject());
}

TEST_F(UiTestWorld, RadialFillIsAFanAndShapesShareTheNextImagesCommand) {
    Image& timer = UiFactory::CreateImage(world, "Timer", Root(), {100, 100});
    timer.SetFillMethod(FillMethod::Radial360);
    timer.SetFillAmount(0.6f);
    auto makeSprite = [] {
        auto sprite = std::make_shared<render::CpuImage>();
        sprite->width = sprite->height = 2;
        // Four pixels with four channels each make 16 values.
        sprite->pixels.assign(16, 255);
        return sprite;
    };
    auto first = makeSprite(), second = makeSprite();
    UiFactory::CreateImage(world, "Icon", Root(), {50, 50}).SetSprite(first);
    UiFactory::CreateImage(world, "Other", Root(), {50, 50}).SetSprite(second);
    const auto& list = ui.BuildDrawList();
    // The two sprites use different images and cannot share a command, so there is one for each,
    // with the timer's triangles in front of the first.
    ASSERT_EQ(list.commands.size(), 2u);
    // centre, top, two corners passed, end: 3 triangles; the shape samples nothing, so it joins the sprite
    EXPECT_EQ(list.commands[0].indexCount, 3u * 3 + 6);
    EXPECT_EQ(list.commands[0].image, first.get());
    EXPECT_EQ(list.commands[1].image, second.get());
    EXPECT_EQ(list.vertices.back().uv, Vec2(1, 1)); // lower-right corner: image rows run top-down
}

TEST_F(UiTestWorld, RectMaskClipsDrawingAndPointers) {
    RectTransform& window = UiFactory::CreateRect(world, "Window", Root(), {200, 200});
    window.GetGameObject().AddComponent<RectMask>();
    Image& page = UiFactory::CreateImage(world, "Page", window.GetTransform(), {600, 200});
    page.GetRectTransform()->SetAnchoredPosition({200, 0}); // mostly outside the window
    const auto& list = ui.BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& s = list.commands[0].scissor;
    EXPECT_TRUE(s.enabled);
    // The window is 200 wide and centred on 540, so it spans 440 to 640. The page is centred on
    // 740 and spans 440 to 1040, and the scissor cuts it back to the window.
    EXPECT_EQ(s.x, 440);
    EXPECT_EQ(s.width, 200);
    // x = 560 lies in both window and page; x = 900 lies in the page alone.
    EXPECT_EQ(ui.Events().Raycast({560, 960}), &page.GetGameObject());
    EXPECT_EQ(ui.Events().Raycast({900, 960}), nullptr); // the page is there, but clipped away
}

TEST_F(UiTestWorld, FullyTransparentGeometryIsLeftOutButStillCatchesPointers) {
    // a clear full-screen blocker costs a screen of fragments on the software renderer; it draws nothing
    Image& blocker = UiFactory::CreateImage(world, "Blocker", Root(), {1080, 1920}, Color(0, 0, 0, 0));
    blocker.SetShape(ImageShape::RoundedRectangle);
    const auto& clear = ui.BuildDrawList();
    EXPECT_TRUE(clear.commands.empty());
    EXPECT_TRUE(clear.indices.empty());
    EXPECT_EQ(ui.Events().Raycast({540, 960}), &blocker.GetGameObject());

    UiFactory::CreateImage(world, "Dot", Root(), {10, 10}, Color(1, 1, 1, 0.01f));
    const auto& one = ui.BuildDrawList();
    ASSERT_EQ(one.commands.size(), 1u);
    // Six indices are one quad: the dot is kept even at an alpha of 0.01, and the full-screen
    // blocker below it adds nothing.
    EXPECT_EQ(one.commands[0].indexCount, 6u);

    // a transparent fill with a visible outline (outlined text) is kept
    render::UiDrawList list;
    // From here the mesh builder is driven directly on a list of its own, without a canvas or
    // layout.
    UiMeshBuilder builder(list);
    builder.Use(nullptr, {});
    render::UiVertex v;
    v.color = Color(1, 1, 1, 0);
    v.outline = Color(0, 0, 0, 1);
    uint32_t a = builder.AddVertex(v), b = builder.AddVertex(v), c = builder.AddVertex(v);
    builder.AddTriangle(a, b, c);
    // The fill's alpha alone does not decide: the outline's alpha is 1, so the triangle must stay.
    EXPECT_EQ(list.indices.size(), 3u);
}
