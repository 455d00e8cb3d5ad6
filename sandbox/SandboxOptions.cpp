/*
 * Turns the command line into a ParseOutcome. CLI11 writes accepted values straight into the
 * options, so anything not given keeps its default. Help and bad input fill in text and an exit
 * code of 0 or 2; otherwise exitCode stays -1 and the caller goes on.
 */
#include "sandbox/SandboxOptions.h"

#include "engine/platform/SdlWindowBackend.h"

#include <CLI/CLI.hpp>

namespace sandbox {

ParseOutcome ParseSandboxOptions(int argc, const char* const* argv) {
    ParseOutcome out;
    SandboxOptions& o = out.options;
    CLI::App cli{"engine-sandbox: a lit hex arena over water with a rolling ball, cars, particles and UI"};
    std::string size;
    bool noVsync = false;
    cli.add_option("--screenshot", o.screenshot, "render one frame offscreen to this PNG file and exit");
    cli.add_option("--probes", o.probes, "with --screenshot: write where tiles and the UI panel are drawn");
    cli.add_option("--size", size, "window size in pixels, WxH (default 1280x720)");
    cli.add_flag("--fullscreen", o.fullscreen, "borderless fullscreen window");
    cli.add_flag("--no-vsync", noVsync, "do not wait for the display's refresh");
    cli.add_option("--tiles", o.tiles, "number of hex tiles (a square grid)")->check(CLI::Range(1, 20000));
    cli.add_option("--cars", o.cars, "number of cars circling the arena")->check(CLI::Range(0, 64));
    cli.add_option("--particles", o.particles, "particles alive at once")->check(CLI::Range(0, 20000));
    cli.add_option("--frames", o.frames, "quit after this many frames")->check(CLI::Range(1, 100000000));
    cli.add_option("--bench", o.benchFrames, "time this many frames and print the figures")
        ->check(CLI::Range(1, 1000000));
    cli.add_option("--save-dir", o.saveDir, "folder for F12 screenshots");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError in CLI11, so it has to be caught first, or --help
        // would end with code 2.
        out.exitCode = 0;
        out.output = cli.help();
        return out;
    } catch (const CLI::ParseError& e) {
        out.exitCode = 2;
        out.output = std::string("engine-sandbox: ") + e.what() + "\nRun with --help for the options.\n";
        return out;
    }
    // CLI11 sees the size as plain text; an empty one means 1280x720 stands.
    if (!size.empty() && !engine::platform::SdlWindowBackend::ParseSize(size, o.width, o.height)) {
        out.exitCode = 2;
        out.output =
            "engine-sandbox: --size expects WxH with sizes 1..16384, e.g. 1280x720; got \"" + size + "\"\n";
        return out;
    }
    // Timed runs never wait for the display, with or without --no-vsync, since the wait would be
    // counted in the frame times.
    o.vsync = !noVsync && o.benchFrames == 0;
    return out;
}

} // namespace sandbox
