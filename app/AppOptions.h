#pragma once
// The hexderby command line. Every flag lives in AppOptions and is parsed by ParseOptions (CLI11); a new
// flag is one field here and one add_option there.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct SafeArea {
    int left = 0, top = 0, right = 0, bottom = 0; // pixels inset from each edge
    bool operator==(const SafeArea&) const = default;
};

struct StagePick {
    int level = 1; // 1-based, as the stage lines print them
    int stage = 1;
};

struct AppOptions {
    bool headless = false;
    int64_t frames = -1;              // --frames N: quit after N frames; -1 runs until a quit
    std::optional<uint64_t> seed;     // --seed N; without it a fresh seed is drawn and printed
    std::string saveDir;              // --save-dir DIR; empty: the user's data folder
    bool online = false;              // --online: network reachable (otherwise "none")
    std::string ads = "test";         // --ads test|none: the ad network behind the ads facade
    std::string analytics = "on";     // --analytics on|off: the local analytics event log
    bool fullscreen = false;          // --fullscreen
    int width = 0, height = 0;        // --size WxH; 0 x 0: the window backend's default
    std::string screenshot;           // --screenshot FILE
    std::optional<SafeArea> safeArea; // --safe-area L,T,R,B
    bool botsOnly = false;            // --bots-only
    int stages = -1;                  // --stages N; -1: not limited
    std::string quality;              // --quality auto|low|medium|high; empty: the stored choice
    std::optional<StagePick> stage;   // --stage L-S: start at level L, stage S
    bool benchmark = false;           // --benchmark: the fixed bots-only stage, timed, then a report
};

struct ParseResult {
    AppOptions options;
    int exitCode = -1;  // -1: go on and run; 0: help was asked for; 2: a bad flag
    std::string output; // help text, or what was wrong (print it and exit with exitCode)
    bool ShouldExit() const { return exitCode >= 0; }
};

ParseResult ParseOptions(int argc, const char* const* argv);

} // namespace app
