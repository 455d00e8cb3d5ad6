/*
 * Turns argv into a ParseResult with CLI11 and prints nothing itself. Options are first registered
 * on a local CLI::App, either bound straight to a field of result.options or through a callback
 * that checks the text before it sets the field; cli.parse then fills them in. A refused value is
 * thrown as a CLI11 parse error and caught at the end of ParseOptions, which turns it, or a
 * request for help, into an exit code and text. Callers look at ShouldExit before using the
 * options, since a failed parse can leave some fields already set.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <functional>
#include <sstream>
#include <vector>

namespace app {
namespace {

// Succeeds only if from_chars consumes the whole text, so spaces, a leading plus sign, trailing
// letters and numbers too big for int are refused. For "12x" it returns false although out already
// holds 12, so out must not be used after a failure.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The pieces are views into text, which must outlive them. Empty pieces are kept: "1080x" gives
// "1080" and "", which ParseInt then refuses.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Going one past the last character lets the end act as a separator: for "3-2", i = 1 pushes
    // "3" and i = 3 pushes "2".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == sep) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

constexpr int MaxWindowSide = 16384;

// A whole number option within [min, max], with a message that says what was expected.
template <class T>
CLI::Option* AddWholeNumber(CLI::App& cli, const std::string& name, T min, T max, const std::string& help,
                            std::function<void(T)> set) {
    // The lambda copies set, name and the bounds because it runs later, inside cli.parse, when
    // this function has returned.
    return cli
        .add_option_function<std::string>(
            name,
            [set, name, min, max](const std::string& text) {
                T value{};
                auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
                // ec also catches a number that overflows T. For an unsigned T from_chars takes no
                // minus sign, so a negative seed cannot wrap round to a huge one.
                if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min ||
                    value > max)
                    throw CLI::ValidationError(name, "expected a whole number " + std::to_string(min) + ".." +
                                                         std::to_string(max) + ", got '" + text + "'");
                set(value);
            },
            help)
        ->type_name("N");
}

} // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult result;
    AppOptions& o = result.options;
    CLI::App cli{"Hex Derby: a casual arena driving game on a floor of hexagonal tiles.", "hexderby"};

    cli.add_flag("--headless", o.headless,
                 "Run without window, GL or sound, at a fixed frame time, as fast as it can");
    // The minimum of 0 keeps the default of -1, which stands for no limit, out of reach of the
    // command line.
    AddWholeNumber<int64_t>(cli, "--frames", 0, INT64_MAX,
                            "Quit after N frames (a quit like closing the window)",
                            [&o](int64_t v) { o.frames = v; });
    // Without the flag o.seed stays empty, so 0 is a seed like the others and not a sign for "not
    // given".
    AddWholeNumber<uint64_t>(cli, "--seed", 0, UINT64_MAX,
                             "Seed of the game's random generator: the same seed repeats a run exactly",
                             [&o](uint64_t v) { o.seed = v; });
    cli.add_option("--save-dir", o.saveDir, "Folder for saves and logs (default: the user's data folder)")
        ->type_name("DIR");
    cli.add_flag("--online", o.online, "Report the network as reachable (otherwise it reads none)");
    cli.add_option("--ads", o.ads,
                   "Ad network: test (the game's own local test ads, the default) or none (no ads)")
        ->check(CLI::IsMember({"test", "none"}))
        ->type_name("test|none");
    cli.add_option("--analytics", o.analytics,
                   "Analytics events: on (a local event log, analytics.jsonl in the save folder; never sent "
                   "anywhere; the default) or off (nothing written)")
        ->check(CLI::IsMember({"on", "off"}))
        ->type_name("on|off");

    cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    cli.add_option_function<std::string>(
           "--size",
           [&o](const std::string& text) {
               auto parts = Split(text, 'x');
               int w = 0, h = 0;
               // The count is tested first because parts[1] exists only with two pieces. Both
               // fields are set after the throw, so 1080x0 changes neither.
               if (parts.size() != 2 || !ParseInt(parts[0], w) || !ParseInt(parts[1], h) || w <= 0 ||
                   h <= 0 || w > MaxWindowSide || h > MaxWindowSide)
                   throw CLI::ValidationError("--size",
                                              "expected WxH with 1.." + std::to_string(MaxWindowSide) +
                                                  " pixels each (e.g. 1080x1920), got '" + text + "'");
               o.width = w;
               o.height = h;
           },
           "Window size in pixels")
        ->type_name("WxH");
    cli.add_option("--screenshot", o.screenshot,
                   "Save the frame drawn at --frames (240 without it) to this PNG file, then quit (needs a "
                   "window; SDL_VIDEODRIVER=offscreen works without a display)")
        ->type_name("FILE");
    cli.add_option_function<std::string>(
           "--safe-area",
           [&o](const std::string& text) {
               auto parts = Split(text, ',');
               SafeArea a;
               // Pieces go to the fields in the order L,T,R,B: 0,88,0,34 gives top 88 and bottom
               // 34.
               int* fields[] = {&a.left, &a.top, &a.right, &a.bottom};
               bool ok = parts.size() == 4;
               // ok starts as the count test and ends the loop at the first bad piece, so parts is
               // not read past its end.
               for (size_t i = 0; ok && i < 4; ++i)
                   ok = ParseInt(parts[i], *fields[i]) && *fields[i] >= 0 && *fields[i] <= MaxWindowSide;
               if (!ok)
                   throw CLI::ValidationError(
                       "--safe-area",
                       "expected four insets L,T,R,B in pixels (e.g. 0,88,0,34), got '" + text + "'");
               o.safeArea = a;
           },
           "Simulate a phone's safe-area insets")
        ->type_name("L,T,R,B");
    cli.add_flag("--bots-only", o.botsOnly, "Bots play the stages by themselves");
    AddWholeNumber<int>(cli, "--stages", 1, 1000000,
                        "Play N stages by pressing start through the UI, one line each, then quit",
                        [&o](int v) { o.stages = v; });
    // Without the flag the string stays empty instead of becoming "auto".
    cli.add_option("--quality", o.quality,
                   "Graphics quality: auto (the default: follows the frame times), low, medium or high")
        ->check(CLI::IsMember({"auto", "low", "medium", "high"}))
        ->type_name("auto|low|medium|high");
    cli.add_option_function<std::string>(
           "--stage",
           [&o](const std::string& text) {
               auto parts = Split(text, '-');
               StagePick p;
               // The separator is also the minus sign, so "-3-2" splits into three pieces and
               // fails on the count.
               if (parts.size() != 2 || !ParseInt(parts[0], p.level) || !ParseInt(parts[1], p.stage) ||
                   p.level < 1 || p.stage < 1 || p.level > 100000 || p.stage > 10)
                   throw CLI::ValidationError("--stage",
                                              "expected LEVEL-STAGE, a level from 1 and a stage 1..10 "
                                              "(e.g. 3-2), got '" +
                                                  text + "'");
               o.stage = p;
           },
           "Start at level L, stage S (self-play, the benchmark, and development builds)")
        ->type_name("L-S");
    cli.add_flag("--benchmark", o.benchmark,
                 "Time a fixed, seeded bots-only stage with 5 bots in a window (offscreen works) and print "
                 "the frame times, then quit");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        // cli.exit writes to the two string streams here instead of the console, and its nonzero
        // codes all become 2. After a good parse exitCode keeps its -1, which means go on and run.
        int cliCode = cli.exit(e, out, err);
        bool help = cliCode == 0; // --help (CLI11 reports it as a "success" error)
        result.exitCode = help ? 0 : 2;
        result.output = help ? out.str() : err.str();
    }
    return result;
}

} // namespace app
