// Start-up as the player feels it: the wall time from starting the hexderby process to a line of its log.
//   Headless/FirstFrame       to "First frame of the game loop"   target < 300 ms
//   Windowed/LevelGameState   to "Game state: LevelGameState"     target < 800 ms (the 500-ms wait plus
//                             our own work), with SDL_VIDEODRIVER=offscreen and Mesa's software GL
// Each iteration is one process; it is stopped with SIGTERM once the line is seen (outside the timing).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Result {
    bool seen = false;
    double seconds = 0;
};

// Starts hexderby with `args`, reads its merged output until `marker` (or its end), stops it.
Result TimeToLine(const std::vector<std::string>& args, const std::string& marker, bool offscreenVideo) {
    auto saveDir =
        std::filesystem::temp_directory_path() / ("hd_bench_startup_" + std::to_string(::getpid()));
    std::filesystem::remove_all(saveDir);
    std::vector<std::string> all = {HEXDERBY_BIN, "--save-dir", saveDir.string(), "--seed", "1"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_VIDEODRIVER=", 0) != 0)
            envText.emplace_back(*e);
    if (offscreenVideo)
        envText.emplace_back("SDL_VIDEODRIVER=offscreen");
    std::vector<char*> envp;
    for (auto& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);

    Result result;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, HEXDERBY_BIN, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return {};
    }
    std::string output;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) {
        output.append(buf, size_t(n));
        if (output.find(marker) != std::string::npos) {
            result.seen = true;
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ::kill(pid, SIGTERM);
            break;
        }
    }
    while (::read(fds[0], buf, sizeof buf) > 0) {
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::filesystem::remove_all(saveDir);
    return result;
}

void Run(benchmark::State& state, const std::vector<std::string>& args, const std::string& marker,
         bool offscreen, double targetSeconds) {
    double total = 0;
    int count = 0;
    for (auto _ : state) {
        Result r = TimeToLine(args, marker, offscreen);
        if (!r.seen) {
            state.SkipWithError(("hexderby never printed \"" + marker + "\"").c_str());
            return;
        }
        state.SetIterationTime(r.seconds);
        total += r.seconds;
        ++count;
    }
    if (count > 0) {
        state.counters["ms"] = 1000 * total / count;
        state.counters["of_target"] = (total / count) / targetSeconds; // < 1 meets the target
    }
}

void Headless_FirstFrame(benchmark::State& state) {
    Run(state, {"--headless"}, "First frame of the game loop", false, 0.300);
}
void Windowed_LevelGameState(benchmark::State& state) {
    Run(state, {}, "Game state: LevelGameState", true, 0.800);
}

} // namespace

BENCHMARK(Headless_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Windowed_LevelGameState)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
