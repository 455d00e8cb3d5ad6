// Frame time of the engine sandbox at 1280 x 720: 400 and 2500 tiles, 6 cars, 200 particles and the UI,
// vsync off, the GPU finished (glFinish) every frame, drawn as the game draws at a graphics quality level
// (--quality=high by default, the game's full look, multisampling included; low, medium, auto). Prints the
// median and 99th percentile, the ratio to the 16.7 ms budget, draw calls per frame and Mesa's renderer
// thread count (LP_NUM_THREADS). Without a display it renders through SDL's offscreen driver.
//
// Before each sandbox run the same GL context times a fixed reference (ReferenceDraw: 400 bare hex prisms
// with a 2048² shadow pass): the ratio of the two holds far better than either figure on a loaded machine.
#include "bench/render/ReferenceDraw.h"
#include "engine/core/Log.h"
#include "sandbox/Sandbox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    int frames = 300;
    std::string quality = "high";
    for (int i = 1; i < argc; ++i) { // other flags (the runner's --benchmark_* ones) are ignored
        if (std::strncmp(argv[i], "--frames=", 9) == 0)
            frames = std::max(10, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--quality=", 10) == 0)
            quality = argv[i] + 10;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::log::Init();
    engine::log::SetMinLevel(engine::log::Level::Warning);
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("render frame benchmark: 1280x720, vsync off, glFinish per frame, %d frames, quality %s, "
                "LP_NUM_THREADS=%s\n",
                frames, quality.c_str(), threads ? threads : "(unset: Mesa uses one per core)");
    int failures = 0;
    for (int tiles : {400, 2500}) {
        sandbox::SandboxOptions o;
        o.tiles = tiles;
        o.cars = 6;
        o.particles = 200;
        o.width = 1280;
        o.height = 720;
        o.vsync = false;
        o.benchFrames = frames;
        o.quality = quality;
        sandbox::Sandbox app(o);
        if (!app.Init()) {
            std::printf("tiles=%d: no GL context, skipped\n", tiles);
            continue;
        }
        double reference = 0, referenceCpu = 0;
        {
            bench::render::ReferenceDraw ref;
            if (ref.Init(o.width, o.height)) {
                bench::render::ReferenceTimes r = ref.Measure(20, frames);
                reference = r.medianMs;
                referenceCpu = r.cpuMs;
                std::printf("reference (400 bare prisms, 2048^2 shadow pass)  median %6.2f ms  p99 %6.2f ms  "
                            "cpu %6.2f ms\n",
                            r.medianMs, r.p99Ms, r.cpuMs);
            } else {
                std::printf("reference draw could not be set up\n");
            }
        }
        sandbox::FrameTimes t = app.Measure(30, frames);
        bool drawOk = t.tileBatches <= 4 && t.drawCalls <= 40;
        failures += drawOk ? 0 : 1;
        std::printf(
            "tiles=%4d  median %6.2f ms  p99 %6.2f ms  (%.2fx of 16.7 ms)  draw calls %d (tiles %d) %s\n",
            tiles, t.medianMs, t.p99Ms, t.medianMs / 16.7, t.drawCalls, t.tileBatches,
            drawOk ? "" : " OVER THE DRAW-CALL LIMIT");
        std::printf("tiles=%4d  cpu %6.2f ms a frame (all threads)\n", tiles, t.cpuMs);
        if (reference > 0)
            std::printf("tiles=%4d  %.2fx the reference frame, %.2fx its cpu time\n", tiles,
                        t.medianMs / reference, t.cpuMs / referenceCpu);
    }
    return failures == 0 ? 0 : 1;
}
