#pragma once
// The engine sandbox's command line (CLI11).
#include <string>

namespace sandbox {

struct SandboxOptions {
    std::string screenshot; // --screenshot FILE: render a frame offscreen, write the PNG, exit
    std::string probes;     // --probes FILE: with --screenshot, where tiles and UI should be (tests)
    int width = 1280;       // --size WxH (drawable pixels of the window)
    int height = 720;
    bool fullscreen = false; // --fullscreen
    bool vsync = true;       // --no-vsync turns it off
    int tiles = 400;         // --tiles N: arena of about N hex tiles (a square grid of them)
    int cars = 6;            // --cars N
    int particles = 200;     // --particles N alive at once
    int frames = -1;         // --frames N: quit after N frames
    int benchFrames = 0;     // --bench N: time N frames (glFinish each), print median and p99
    std::string saveDir;     // --save-dir DIR: where F12 screenshots go
    std::string quality;     // graphics quality (the render benchmark's); empty: auto, as in the game
};

struct ParseOutcome {
    SandboxOptions options;
    int exitCode = -1; // >= 0: print `output` and exit with it
    std::string output;
};

ParseOutcome ParseSandboxOptions(int argc, const char* const* argv);

} // namespace sandbox
