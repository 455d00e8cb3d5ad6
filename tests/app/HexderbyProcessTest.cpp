// Runs the real hexderby executable, as a player or a script would.
#include "tests/support/ProcessRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using tests::support::ProcessRun;

// `environment`: "NAME=value " settings put before the command
ProcessRun Exec(const std::string& args, const std::string& environment = {}) {
    // Folding stderr into the output lets a test search for a message whichever stream it went to.
    // The environment text needs its trailing space, or it would run into the executable's path.
    return tests::support::RunCommand(environment + std::string(HEXDERBY_BIN) + " " + args + " 2>&1");
}

// The process id keeps test processes that run side by side apart. Within one process every call
// gives the same path, so leftovers of an earlier test are removed first. The folder is not
// created here: a test that puts files in it before the run does that itself.
fs::path TempSaveDir() {
    fs::path dir = fs::temp_directory_path() / ("hd_app_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

} // namespace

TEST(HexderbyProcess, HeadlessRunSaysWhatItDidAndLogsToTheSaveFolder) {
    fs::path dir = TempSaveDir();
    // The report expected below follows from 1/60 s per frame: 133 frames come to 2.2167 s,
    // printed as 2.22.
    ProcessRun run = Exec("--headless --frames 120 --seed 7 --save-dir " + dir.string());
    EXPECT_EQ(run.status, 0) << run.output;
    // 120 frames; the quit is noted and reported in the 121st; 12 more make the 0.2 s grace
    EXPECT_NE(run.output.find("hexderby: 133 frames, 2.22 s of game time, exit reason: frame limit, seed 7"),
              std::string::npos)
        << run.output;
    std::ifstream log(dir / "hexderby.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Hex Derby starting: seed 7"), std::string::npos) << text.str();
    fs::remove_all(dir);
}

TEST(HexderbyProcess, BadFlagExitsTwoWithAMessage) {
    ProcessRun run = Exec("--headless --frames lots");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("lots"), std::string::npos) << run.output;
    ProcessRun unknown = Exec("--no-such-flag");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("--no-such-flag"), std::string::npos) << unknown.output;
}

TEST(HexderbyProcess, UnusableSaveFolderIsAClearError) {
    fs::path dir = TempSaveDir();
    fs::create_directories(dir);
    // A regular file stands where a folder is needed, which fails even for root, unlike a folder
    // without write permission. The unnamed stream closes at the end of the statement, so the file
    // is complete before the game starts.
    std::ofstream(dir / "file") << "x";
    ProcessRun run = Exec("--headless --frames 1 --save-dir " + (dir / "file").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("cannot use save folder"), std::string::npos) << run.output;
    fs::remove_all(dir);
}

// The folder's lock held by "process 4242": this copy plays but writes nothing there.
TEST(HexderbyProcess, ASecondCopyOnTheSameSaveFolderSaysSoAndWritesNothing) {
    fs::path dir = TempSaveDir();
    fs::create_directories(dir);
    // This text is compared at the end, so truncating, appending to or replacing the log would
    // show.
    std::ofstream(dir / "hexderby.log") << "the first copy's log\n";
    int fd = ::open((dir / "hexderby.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // The game's message takes its process number from this text, so no process 4242 has to exist.
    ASSERT_EQ(::write(fd, "4242\n", 5), 5);
    // An flock lock belongs to one opening of the file, so it also blocks the game's own opening
    // of it. The descriptor has to stay open until Exec returns, as closing it gives up the lock.
    // LOCK_NB makes a lock already taken fail at once instead of hanging the test.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ProcessRun run = Exec("--headless --frames 30 --save-dir " + dir.string());
    ::close(fd);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("another copy of the game (process 4242) is using the save folder"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    // A rotated log would mean that the second copy had started a log of its own.
    EXPECT_FALSE(fs::exists(dir / "hexderby.log.1"));
    std::ifstream log(dir / "hexderby.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str(), "the first copy's log\n");
    fs::remove_all(dir);
}

TEST(HexderbyProcess, SigtermIsAQuitWithItsGrace) {
    fs::path dir = TempSaveDir();
    // the loop runs until the signal, sent once the game has said it started (stderr is unbuffered)
    std::string err = dir.string() + ".err";
    // The shell starts the game in the background and looks for the start line up to 400 times,
    // 0.05 s apart, so about 20 s at most. The game's status is kept in s before cat and rm
    // overwrite $?. The .err file lies beside the save folder, not in it, because the folder does
    // not exist yet when the shell opens the redirection.
    std::string script = "sh -c '" + std::string(HEXDERBY_BIN) + " --headless --seed 1 --save-dir " +
                         dir.string() + " 2>" + err +
                         " & pid=$!; for i in $(seq 400); do grep -q \"Hex Derby starting\" " + err +
                         " 2>/dev/null && break; sleep 0.05; done; kill -TERM $pid; wait $pid; s=$?; cat " +
                         err + "; rm -f " + err + "; exit $s'";
    ProcessRun run = tests::support::RunCommand(script + " 2>&1");
    // A process that died of the signal would give 128 + 15 = 143 through wait, so 0 shows that
    // the game caught it and quit by itself.
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("exit reason: signal, seed 1"), std::string::npos) << run.output;
    fs::remove_all(dir);
}

// A run that is killed outright (a crash) still leaves the story of its run in the log: ordinary lines
// reach the file within about a second, not only at quit.
TEST(HexderbyProcess, OrdinaryLogLinesReachTheFileWhileTheGameRuns) {
    fs::path dir = TempSaveDir();
    std::string err = dir.string() + ".err";
    // The 1.6 s pause leaves a margin over the second or so that a line may take to reach the
    // file. SIGKILL cannot be caught, so nothing written at exit can make this test pass.
    std::string script =
        "sh -c '" + std::string(HEXDERBY_BIN) + " --headless --seed 1 --save-dir " + dir.string() + " 2>" +
        err + " & pid=$!; for i in $(seq 400); do grep -q \"Hex Derby starting\" " + err +
        " 2>/dev/null && break; sleep 0.05; done; sleep 1.6; kill -KILL $pid; wait $pid; rm -f " + err + "'";
    // Only a failure to start the shell counts here. The script's status is that of its last
    // command, rm, and tells nothing about the game.
    ASSERT_EQ(std::system(script.c_str()) == -1, false);
    std::ifstream log(dir / "hexderby.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Hex Derby starting: seed 1"), std::string::npos) << text.str();
    fs::remove_all(dir);
}

TEST(HexderbyProcess, ScreenshotIsWrittenEvenWithAShortLimitOrTheRunFails) {
    fs::path dir = TempSaveDir();
    fs::create_directories(dir);
    const std::string common = "--size 120x200 --seed 3 --save-dir " + (dir / "save").string();
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen ";
    // With 0 frames the limit is reached at once, yet the picture is still due.
    for (int frames : {1, 0}) {
        fs::path png = dir / ("shot" + std::to_string(frames) + ".png");
        ProcessRun run = Exec(
            "--screenshot " + png.string() + " --frames " + std::to_string(frames) + " " + common, offscreen);
        if (run.output.find("needs a window") != std::string::npos)
            GTEST_SKIP() << "no offscreen window on this machine";
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(png, std::ios::binary);
        // Room for the eight-byte PNG signature. If the file is missing or short, zero bytes
        // remain and the comparison fails.
        std::string magic(8, '\0');
        in.read(magic.data(), 8);
        EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n") << "--frames " << frames << "\n" << run.output;
    }
    // a picture that cannot be written (no folder, a device that takes nothing): said so, the run fails
    for (std::string target : {(dir / "no-such-folder" / "x.png").string(), std::string("/dev/full")}) {
        // The two targets fail at different steps: the missing folder when the file is opened,
        // /dev/full only when data is written, as it opens normally and then reports a full disk.
        ProcessRun bad = Exec("--screenshot " + target + " --frames 2 " + common, offscreen);
        EXPECT_NE(bad.status, 0) << bad.output;
        EXPECT_NE(bad.output.find("no picture was written"), std::string::npos) << bad.output;
        EXPECT_EQ(bad.output.find("Screenshot saved"), std::string::npos) << bad.output;
    }
    // headless there is nothing to take the picture from
    ProcessRun headless =
        Exec("--headless --screenshot " + (dir / "h.png").string() + " --frames 2 " + common);
    EXPECT_NE(headless.status, 0) << headless.output;
    EXPECT_NE(headless.output.find("--screenshot needs a window"), std::string::npos) << headless.output;
    EXPECT_FALSE(fs::exists(dir / "h.png"));
    fs::remove_all(dir);
}

TEST(HexderbyProcess, SelfPlayWritesTheSameAnalyticsEventsEveryTimeAndNoneWhenOff) {
    // Plays two stages with a fixed seed in the given folder and returns the whole event file, or
    // an empty text when there is none.
    auto events = [](const std::string& extra, const fs::path& dir) {
        ProcessRun run =
            Exec("--headless --bots-only --stages 2 --seed 5 --save-dir " + dir.string() + extra);
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(dir / "analytics.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const fs::path base = TempSaveDir();
    // Each run gets a folder of its own, otherwise the second would go on from the first one's
    // saved progress and log other stages.
    const std::string first = events("", base / "a"), second = events("", base / "b");
    EXPECT_EQ(first, second) << "game time stamps the events of a headless run";
    // Two missing files would also compare equal, so the counts prove that events were written:
    // one start and one complete for each of the two stages.
    size_t starts = 0, completes = 0;
    // find stores its result in at, and ++at then steps past the start of that match so that the
    // next search does not find it again.
    for (size_t at = 0; (at = first.find("\"status\":\"start\"", at)) != std::string::npos; ++at)
        ++starts;
    for (size_t at = 0; (at = first.find("\"status\":\"complete\"", at)) != std::string::npos; ++at)
        ++completes;
    EXPECT_EQ(starts, 2u) << first;
    EXPECT_EQ(completes, 2u) << first;
    EXPECT_NE(first.find("\"level1\":\"Level_1_1\""), std::string::npos) << first;
    // The returned text is not needed, only the run and its status check. The proof is that the
    // file is absent.
    events(" --analytics off", base / "c");
    EXPECT_FALSE(fs::exists(base / "c" / "analytics.jsonl"));
    fs::remove_all(base);
}

// --benchmark: the fixed five-bot stage in an offscreen window, a few frames timed; every figure of the
// report is there and is a number, and the run ends with 0. --stage also starts self-play elsewhere.
TEST(HexderbyProcess, BenchmarkReportsItsFiguresAndStageStartsWhereAsked) {
    fs::path dir = TempSaveDir();
    ProcessRun run = Exec("--benchmark --frames 20 --quality low --size 160x240 --save-dir " + dir.string(),
                          "SDL_VIDEODRIVER=offscreen ");
    if (run.output.find("no window could be opened") != std::string::npos)
        GTEST_SKIP() << "no offscreen window on this machine";
    EXPECT_EQ(run.status, 0) << run.output;
    const char* figures[] = {
        "benchmark: frames (\\d+)\n",
        "benchmark: median ([0-9.]+) ms, 95th ([0-9.]+) ms, 99th ([0-9.]+) ms, worst ([0-9.]+) ms",
        "benchmark: frames over 16.7 ms (\\d+)\n",
        "benchmark: draw calls (\\d+) per frame",
        "benchmark: peak memory ([0-9.]+) MiB",
        "benchmark: quality level low\n"};
    for (const char* f : figures)
        EXPECT_TRUE(std::regex_search(run.output, std::regex(f))) << f << "\n" << run.output;
    // The match holds iterators into run.output, so that string has to stay unchanged while frames
    // is in use.
    std::smatch frames;
    ASSERT_TRUE(std::regex_search(run.output, frames, std::regex("benchmark: frames (\\d+)\n")));
    EXPECT_EQ(frames[1], "20");

    ProcessRun stage = Exec("--headless --bots-only --stages 1 --stage 5-1 --seed 2 --save-dir " +
                            (dir / "fresh").string()); // a fresh record starts at the stage asked for
    EXPECT_EQ(stage.status, 0) << stage.output;
    // The running number counts ten stages to a level: four full levels are 40, so stage 5-1 is
    // 41.
    EXPECT_NE(stage.output.find("stage 5-1 (#41)"), std::string::npos) << stage.output;
    fs::remove_all(dir);
}
