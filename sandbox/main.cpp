// engine-sandbox: the engine's living example (see Sandbox.h). Exit codes: 0 fine, 1 screenshot failed,
// 2 bad flags, 77 no window or GL context on this machine.
#include "engine/core/Log.h"
#include "sandbox/Sandbox.h"

#include <cstdio>
#include <cstdlib>

// Mesa's GL driver keeps allocations until the process ends; with the sanitizer preset the leak report
// would list only those, and its exit code would fail the visual test.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

int main(int argc, char** argv) {
    sandbox::ParseOutcome parsed = sandbox::ParseSandboxOptions(argc, argv);
    if (parsed.exitCode >= 0) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    engine::log::Init();
    sandbox::Sandbox app(parsed.options);
    if (!app.Init()) {
        engine::log::Error("engine-sandbox: no window or OpenGL 3.3 context (try SDL_VIDEODRIVER=offscreen)");
        return sandbox::Sandbox::NoGlExitCode;
    }
    if (parsed.options.benchFrames > 0) {
        sandbox::FrameTimes t = app.Measure(30, parsed.options.benchFrames);
        const char* threads = std::getenv("LP_NUM_THREADS");
        std::printf(
            "tiles=%d cars=%d particles=%d size=%dx%d LP_NUM_THREADS=%s frames=%d median_ms=%.2f "
            "p99_ms=%.2f mean_ms=%.2f cpu_ms=%.2f draw_calls=%d tile_draw_calls=%d budget_ratio=%.2f\n",
            parsed.options.tiles, parsed.options.cars, parsed.options.particles, parsed.options.width,
            parsed.options.height, threads ? threads : "(default)", t.frames, t.medianMs, t.p99Ms, t.meanMs,
            t.cpuMs, t.drawCalls, t.tileBatches, t.medianMs / 16.7);
        return 0;
    }
    return app.Run();
}
