// Hard kills while the game saves. The real game plays bots-only stages headless, saving at every finish
// on its writer thread, and is killed with SIGKILL at varied moments of a save, told by the folder's own
// events: as the new text's temp file appears (mid-write), once it is written and closed, as the backup
// lands, as the new file is renamed into place, a little after each; and at moments that have nothing to
// do with a save. Every run goes on from the folder the last one left. After each kill the folder must
// read back whole the way the next start reads it: nothing is set aside as damaged, the save record
// parses, and the saved stage is never behind what the runs reported finished, except for the stages
// whose saves were still under way or waiting at the kill.
#include "engine/platform/PreferenceStore.h"
#include "game/Infrastructure/SaveDataSerializer.h"
#include "game/Infrastructure/SaveLoadDataService.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// When a run is killed: `wait` after the `count`-th folder event `event` (inotify's) on a file whose name
// starts with `name` (is `name`, when `exact`); with no event, `wait` after the start.
struct KillPlan {
    uint32_t event;
    const char* name;
    bool exact;
    int count;
    std::chrono::microseconds wait;
};

struct KilledRun {
    std::string output;
    bool killedAtPlan = false; // false: the planned event never came before the time limit
};

KilledRun RunAndKill(const fs::path& dir, uint64_t seed, const KillPlan& plan) {
    KilledRun run;
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    ::inotify_add_watch(watch, dir.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO);
    int out[2];
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string seedText = std::to_string(seed), dirText = dir.string();
    const char* argv[] = {HEXDERBY_BIN,     "--headless", "--bots-only",   "--seed",
                          seedText.c_str(), "--save-dir", dirText.c_str(), nullptr};
    pid_t pid = -1;
    int spawned = ::posix_spawn(&pid, HEXDERBY_BIN, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0 || pid <= 0) {
        ADD_FAILURE() << "the game did not start: " << HEXDERBY_BIN;
        ::close(out[0]);
        ::close(watch);
        return run;
    }

    auto drain = [&] {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(out[0], buf, sizeof buf)) > 0)
            run.output.append(buf, size_t(n));
    };
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    const auto start = Clock::now();
    const auto limit = start + std::chrono::seconds(10); // a slow build (sanitizers) still gets there
    std::optional<Clock::time_point> killAt;
    if (plan.event == 0)
        killAt = start + plan.wait;
    int seen = 0;
    while (Clock::now() < limit && (!killAt || Clock::now() < *killAt)) {
        pollfd fds[2] = {{watch, POLLIN, 0}, {out[0], POLLIN, 0}};
        int timeout = 5; // ms; less when the kill is due sooner
        if (killAt)
            timeout = int(std::clamp<int64_t>(
                std::chrono::duration_cast<std::chrono::milliseconds>(*killAt - Clock::now()).count(), 0, 5));
        ::poll(fds, 2, timeout);
        drain();
        alignas(inotify_event) char events[4096];
        ssize_t n;
        while ((n = ::read(watch, events, sizeof events)) > 0) {
            for (char* p = events; p < events + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                std::string_view name = e->len ? e->name : "";
                bool match =
                    (e->mask & plan.event) && (plan.exact ? name == plan.name : name.starts_with(plan.name));
                if (match && !killAt && ++seen == plan.count)
                    killAt = Clock::now() + plan.wait;
                p += sizeof(inotify_event) + e->len;
            }
        }
    }
    run.killedAtPlan = killAt.has_value();
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    drain();
    ::close(out[0]);
    ::close(watch);
    return run;
}

// The running number of the last stage a run reported finished; -1 when none.
int LastReportedStage(const std::string& output) {
    static const std::regex line(R"(stage \d+-\d+ \(#(-?\d+)\))");
    int last = -1;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        last = std::stoi((*it)[1]);
    return last;
}

} // namespace

TEST(SaveKills, EveryKillLeavesASaveThatReadsBackWhole) {
    const fs::path dir = fs::temp_directory_path() / ("hd_kills_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    using std::chrono::microseconds;
    const char* temp = "prefs.json.tmp-";
    const KillPlan plans[] = {
        {IN_CREATE, temp, false, 1, microseconds(0)},
        {IN_CLOSE_WRITE, temp, false, 2, microseconds(0)},
        {IN_MOVED_TO, "prefs.json.bak", true, 1, microseconds(0)},
        {IN_MOVED_TO, "prefs.json", true, 2, microseconds(0)},
        {0, nullptr, false, 0, microseconds(1500000)},
        {IN_CREATE, temp, false, 3, microseconds(300)},
        {IN_CLOSE_WRITE, "prefs.json.bak.tmp-", false, 1, microseconds(0)},
        {IN_MOVED_TO, "prefs.json", true, 1, microseconds(150)},
        {IN_CREATE, temp, false, 2, microseconds(2000)},
        {0, nullptr, false, 0, microseconds(2600000)},
    };
    int saved = -1; // the stage the folder holds, as far as the runs so far told
    int killsInASave = 0;
    for (size_t i = 0; i < std::size(plans); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        KilledRun run = RunAndKill(dir, 11 + i, plans[i]);
        killsInASave += plans[i].event != 0 && run.killedAtPlan;

        engine::platform::PreferenceStore store(dir / "prefs.json");
        std::vector<fs::path> damaged; // set aside by this load or by a run's own start
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                damaged.push_back(entry.path());
        for (const fs::path& p : damaged) {
            ADD_FAILURE() << "set aside as damaged: " << p.filename();
            fs::remove(p); // said once
        }
        EXPECT_NE(store.LoadedFrom(), engine::platform::PreferenceStore::Source::Backup);
        const std::string text = store.GetString(game::Infrastructure::SaveLoadDataService::SaveKey);
        int now = -1;
        if (!text.empty()) {
            auto parsed = game::Infrastructure::SaveDataSerializer::ParseSave(text, {});
            EXPECT_TRUE(parsed.Ok) << parsed.Error;
            now = parsed.Record.LevelData.RawLevelId;
        }
        // The stage in play at the kill may be lost, nothing before it. Headless, a stage can pass in tens of
        // milliseconds, less than one write on a busy disk: then the finish before the last one may still be
        // the write under way, with the last one waiting behind it, and a kill loses both. (In play a stage
        // outlasts a write many times over.)
        const int floor = std::max(saved, LastReportedStage(run.output) - 2);
        EXPECT_GE(now, floor) << run.output;
        saved = std::max(saved, now);
    }
    EXPECT_GE(killsInASave, 6); // most kills met a save under way
    EXPECT_GE(saved, 1);        // and the runs did get on
    fs::remove_all(dir);
}
