// The Engine with a window: SDL's offscreen video driver and Mesa's software GL, no display needed.
#include "engine/runtime/Engine.h"

#include "engine/render/IRenderBackend.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::runtime::Engine;
using engine::runtime::EngineOptions;

// Mesa's GL driver keeps allocations until the process ends; leak reports of this executable under the
// sanitizer preset would only list those (the headless Engine tests keep leak checking on).
extern "C" int __lsan_is_turned_off() {
    return 1;
}

TEST(Engine, WindowedRunGetsAWindowAndGlOrFallsBackToHeadless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    EngineOptions o;
    o.headless = false;
    o.hiddenWindow = true;
    o.vsync = false;
    o.width = 320;
    o.height = 240;
    Engine engine(o);
    if (engine.IsHeadless()) {
        // no window on this machine: the same run goes on headless
        EXPECT_EQ(engine.Window(), nullptr);
        EXPECT_TRUE(engine.RenderBackend().IsHeadless());
        GTEST_SKIP() << "no offscreen window here; checked the headless fallback only";
    }
    ASSERT_NE(engine.Window(), nullptr);
    EXPECT_EQ(engine.ScriptedInput(), nullptr);
    EXPECT_TRUE(engine.RunFrame());
    EXPECT_GT(engine.Ui().ScreenWidth(), 0);
}
