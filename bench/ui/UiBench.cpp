// Per-frame cost of the UI on a shop-sized screen: 48 cards in a grid (background, icon, price text,
// lock ring, button), a header and a row of tab buttons. Compare with the 16.7 ms frame budget.
#include "engine/core/FrameLoop.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

using namespace engine;
using namespace engine::ui;

namespace {

// Members are constructed in declaration order, so the loop, clock and random source exist before
// the world that takes them, and the world before the UI. Both benchmarks build one screen ahead
// of their timed loop, which keeps the cost of creating all these objects out of the results.
struct ShopScreen {
    Time time;
    FrameLoop loop{time};
    Random random{1};
    scene::World world{loop, time, random};
    UiSystem ui{world, nullptr};

    ShopScreen() {
        ui.LoadDefaultFont(std::string(HD_ASSETS_BUILD_DIR) + "/fonts/DejaVuSans-Bold.ttf");
        ui.SetScreenSize(1280, 720);
        Canvas& canvas = UiFactory::CreateCanvas(world, "Canvas");
        RectTransform& safe = UiFactory::CreateRect(world, "Safe", canvas.GetTransform());
        safe.GetGameObject().AddComponent<SafeArea>();
        Text& title = UiFactory::CreateText(world, "Title", safe.GetTransform(), {800, 120}, "SHOP", 90);
        title.SetOutline(Color(0, 0, 0, 1), 3);
        title.GetRectTransform()->SetAnchoredPosition({0, 700});
        // Button centres land at x = -360, -120, 120 and 360; at 220 wide, neighbours stay 20
        // apart.
        for (int i = 0; i < 4; ++i)
            UiFactory::CreateButton(world, "Tab", safe.GetTransform(), {220, 100}, "Tab " + std::to_string(i))
                .GetGameObject()
                .GetComponent<RectTransform>()
                ->SetAnchoredPosition({-360.0f + 240 * i, 560});
        RectTransform& grid = UiFactory::CreateRect(world, "Grid", safe.GetTransform(), {1000, 1200});
        GridLayoutGroup& layout = grid.GetGameObject().AddComponent<GridLayoutGroup>();
        // Four 230-wide cells and three gaps of 20 take 980 of the grid's 1000 width; a fifth
        // column would need 1230.
        layout.SetCellSize({230, 160});
        layout.SetSpacing({20, 20});
        for (int i = 0; i < 48; ++i) {
            Button& card = UiFactory::CreateButton(world, "Card", grid.GetTransform(), {230, 160}, {});
            scene::Transform& t = card.GetTransform();
            Image& icon = UiFactory::CreateImage(world, "Icon", t, {120, 90}, Color(0.3f, 0.6f, 1, 1));
            icon.SetShape(ImageShape::Circle);
            Image& lock = UiFactory::CreateImage(world, "Lock", t, {50, 50}, Color(1, 0.8f, 0.2f, 1));
            lock.SetShape(ImageShape::Ring);
            lock.SetBorderWidth(6);
            Text& price = UiFactory::CreateText(world, "Price", t, {200, 40}, std::to_string(100 * i), 32);
            price.GetRectTransform()->SetAnchoredPosition({0, -55});
        }
        ui.BuildDrawList(); // glyphs into the atlas once
    }
};

// Nothing on the screen changes between iterations, so this times repeated BuildDrawList calls on
// identical content.
void BM_UiLayoutAndDrawList(benchmark::State& state) {
    ShopScreen screen;
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.ui.BuildDrawList().vertices.size());
    const auto& list = screen.ui.DrawList();
    // Set after the loop, so they cost no measured time; plain counters are reported as they are,
    // not divided by the iteration count.
    state.counters["vertices"] = double(list.vertices.size());
    state.counters["draw_calls"] = double(list.commands.size());
}
BENCHMARK(BM_UiLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

// One iteration is a full tap: down and up with the same pointer id at the same point, the middle
// of the 1280x720 screen. Ending each pass with the Up leaves no press open when the next Down
// arrives.
void BM_UiPointerTap(benchmark::State& state) {
    ShopScreen screen;
    for (auto _ : state) {
        screen.ui.Events().SimulatePointer(1, UiEventSystem::PointerAction::Down, {640, 360});
        screen.ui.Events().SimulatePointer(1, UiEventSystem::PointerAction::Up, {640, 360});
    }
}
BENCHMARK(BM_UiPointerTap)->Unit(benchmark::kMicrosecond);

} // namespace
