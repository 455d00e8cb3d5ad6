/*
 * Runs an application frame by frame on a headless backend and checks timing, screen size, focus,
 * quitting, shutdown order and reachability. Tests queue events on the backend, then step frames
 * with RunFrames or let Run go through the quit grace and the shutdown callbacks. The fixture's
 * listeners write into one shared log, tagged with the frame number, so a comparison of that log
 * checks both order and frame. Frames are numbered from 1, and an event pushed between frames
 * shows up in the next one.
 */
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::platform;

namespace {

// An application on the headless backend, with a log of what its listeners and phases saw.
struct AppFixture : ::testing::Test {
    HeadlessBackend* backend = nullptr;
    std::unique_ptr<Application> app;
    std::vector<std::string> seen;

    // Also called by hand inside some tests to start over with a fresh application and backend,
    // which brings back the default frame time and time scale. The log is not cleared, so entries
    // from the earlier application stay in it.
    void SetUp() override {
        auto b = std::make_unique<HeadlessBackend>();
        // Taken before the move hands ownership to the application; the pointer is valid only as
        // long as that application lives.
        backend = b.get();
        app = std::make_unique<Application>(std::move(b), 7);
        app->OnFocusChanged(
            [this](bool f) { seen.push_back(std::string(f ? "focus" : "unfocus") + Frame()); });
        app->OnQuit([this] { seen.push_back("quit" + Frame()); });
    }
    std::string Frame() { return "@" + std::to_string(app->GetTime().FrameCount()); }
    // Returns how many frames really ran: the call to RunFrame that returns false ends the loop
    // and is not counted.
    int RunFrames(int n) {
        int ran = 0;
        while (ran < n && app->RunFrame())
            ++ran;
        return ran;
    }
};

} // namespace

TEST_F(AppFixture, HeadlessFrameTimeAndScreen) {
    FrameHook hook1 = app->Loop().Add(FramePhase::Update, [&] {
        EXPECT_FLOAT_EQ(app->GetTime().DeltaTime(), float(1.0 / 60.0));
        EXPECT_FLOAT_EQ(app->GetTime().UnscaledDeltaTime(), float(1.0 / 60.0));
    });
    EXPECT_EQ(RunFrames(60), 60);
    EXPECT_NEAR(app->GetTime().TimeSinceStart(), 1.0, 1e-5);
    EXPECT_EQ(app->GetTime().FrameCount(), 60);
    EXPECT_EQ(backend->PresentCount(), 60);
    EXPECT_TRUE(backend->IsHeadless());
    EXPECT_EQ(app->GetScreenSize(), (ScreenSize{1080, 1920}));
}

TEST_F(AppFixture, ResizeToZeroKeepsTheLastValidSize) {
    backend->Resize({1920, 1080});
    RunFrames(1);
    EXPECT_EQ(app->GetScreenSize(), (ScreenSize{1920, 1080}));
    backend->Resize({0, 0}); // minimised
    RunFrames(1);
    EXPECT_EQ(app->GetScreenSize(), (ScreenSize{1920, 1080}));
}

// The application starts focused, so the first loss counts as a change. Focus listeners run after
// the Input phase and before Update, hence input@2, unfocus@2, update@2. Frame 3 has no focus
// entry because nothing new was pushed.
TEST_F(AppFixture, FocusChangesReachListenersOnceInTheNextUpdateBeforeComponents) {
    FrameHook hook2 = app->Loop().Add(FramePhase::Input, [&] { seen.push_back("input" + Frame()); });
    FrameHook hook3 = app->Loop().Add(FramePhase::Update, [&] { seen.push_back("update" + Frame()); });
    RunFrames(1);
    backend->PushFocus(false);
    backend->PushFocus(false); // the same state again is no change
    RunFrames(2);
    EXPECT_FALSE(app->IsFocused());
    // a loss and a regain in one poll are two changes, delivered in order
    backend->PushFocus(true);
    backend->PushFocus(false);
    backend->PushFocus(true);
    RunFrames(1);
    std::vector<std::string> expected = {"input@1",  "update@1",  "input@2",  "unfocus@2",
                                         "update@2", "input@3",   "update@3", "input@4",
                                         "focus@4",  "unfocus@4", "focus@4",  "update@4"};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(app->IsFocused());
}

TEST_F(AppFixture, LoopKeepsRunningWhileUnfocused) {
    backend->PushFocus(false);
    EXPECT_EQ(RunFrames(100), 100);
    EXPECT_FALSE(app->IsQuitting());
}

TEST_F(AppFixture, QuitIsReportedOnceThenGraceOfTwoTenthsWithInputIgnoredThenShutdownInReverse) {
    std::vector<bool> inputIgnored;
    // Samples the flag once per frame in the Input phase, so index 3 belongs to frame 4, the frame
    // that reports the quit.
    FrameHook hook4 =
        app->Loop().Add(FramePhase::Input, [&] { inputIgnored.push_back(app->InputIgnored()); });
    app->AddShutdown("project scope", [&] { seen.push_back("dispose project"); });
    app->AddShutdown("scene scope", [&] { seen.push_back("dispose scene"); });
    RunFrames(3);
    backend->PushQuit();
    int code = app->Run();

    EXPECT_EQ(code, 0);
    EXPECT_EQ(app->GetQuitReason(), QuitReason::BackendRequest);
    // noted and reported in frame 4; 12 frames of 1/60 s after it make 0.2 s of game time
    std::vector<std::string> expected = {"quit@4", "dispose scene", "dispose project"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(app->FramesRun(), 4 + 12);
    ASSERT_EQ(inputIgnored.size(), 16u);
    EXPECT_FALSE(inputIgnored[3]); // the quit frame's input was read before the notification
    EXPECT_TRUE(inputIgnored[4]);
    EXPECT_TRUE(inputIgnored.back());
}

// The grace is 0.2 s of scaled time. At half speed a frame of 1/60 s adds 1/120 s, so 24 frames
// are needed. At scale zero game time never advances, and the unscaled limit ends the run after
// 120 frames of 1/60 s, which is 2 s.
TEST_F(AppFixture, GraceCountsGameTimeNotFrames) {
    backend->SetFrameTime(0.05);
    backend->PushQuit();
    app->Run();
    EXPECT_EQ(app->FramesRun(), 1 + 4); // 4 x 0.05 s
    // with half speed, twice as many frames; the paused-game limit bounds it on unscaled time
    SetUp();
    app->GetTime().SetTimeScale(0.5f);
    backend->PushQuit();
    app->Run();
    EXPECT_EQ(app->FramesRun(), 1 + 24);
    SetUp();
    app->GetTime().SetTimeScale(0.0f);
    backend->PushQuit();
    app->Run();
    EXPECT_EQ(app->FramesRun(), 1 + 120);
}

TEST_F(AppFixture, ASaveTimerStartedAtQuitFiresBeforeShutdown) {
    // the game's rule: save 0.1 s of game time after the quit, counted from the next frame on
    double elapsed = -1;
    // A negative elapsed means the timer has not started; the quit listener sets it to zero.
    bool saved = false;
    app->OnQuit([&] { elapsed = 0; });
    FrameHook hook5 = app->Loop().Add(FramePhase::Timers, [&] {
        if (elapsed < 0 || saved)
            return;
        // The quit is reported in frame 1, whose own delta must not count. Adding starts in frame
        // 2, and six deltas of 1/60 s reach 0.1 s, well inside the 12 grace frames.
        if (app->GetTime().FrameCount() > 1)
            elapsed += app->GetTime().DeltaTime();
        if (elapsed >= 0.1)
            saved = true;
    });
    app->AddShutdown("scene scope", [&] { EXPECT_TRUE(saved); });
    app->RequestQuit();
    app->Run();
    EXPECT_TRUE(saved);
}

TEST_F(AppFixture, SecondQuitEndsAtOnce) {
    backend->PushQuit();
    RunFrames(3);
    app->AddShutdown("scene scope", [&] { seen.push_back("dispose scene"); });
    backend->PushQuit();
    // The second request cuts the grace short: this call runs no frame, so the count stays at 3,
    // and the quit listeners are not told again. The shutdown callback, added during the grace,
    // still runs once Run is called.
    EXPECT_FALSE(app->RunFrame());
    EXPECT_EQ(app->FramesRun(), 3);
    EXPECT_EQ(app->Run(), Application::ForcedExitCode);
    EXPECT_EQ(seen, (std::vector<std::string>{"quit@1", "dispose scene"}));
    EXPECT_EQ(app->Run(), Application::ForcedExitCode); // shutdown runs once
    EXPECT_EQ(seen.size(), 2u);
}

// The limit lets 10 frames pass and the quit is reported in the 11th, followed by the usual 12
// grace frames.
TEST_F(AppFixture, FrameLimitIsAQuitAfterThatManyFrames) {
    app->SetFrameLimit(10);
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(app->GetQuitReason(), QuitReason::FrameLimit);
    EXPECT_EQ(seen, (std::vector<std::string>{"quit@11"}));
    EXPECT_EQ(app->FramesRun(), 11 + 12);
    // a limit reached during the grace of another quit is no second request
    SetUp();
    // The limit falls in frame 3 or 4, inside the grace of the quit from frame 1. Were it a second
    // request, Run would end early with the forced exit code instead of 0 after 1 + 12 frames.
    app->SetFrameLimit(3);
    backend->PushQuit();
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(app->FramesRun(), 13);
}

TEST_F(AppFixture, SignalsBecomeQuitRequests) {
    Application::InstallSignalHandlers();
    std::raise(SIGTERM);
    RunFrames(1);
    EXPECT_EQ(app->GetQuitReason(), QuitReason::Signal);
    std::raise(SIGINT); // the second one ends at once
    EXPECT_FALSE(app->RunFrame());
    // Signal handlers belong to the whole process, so they are put back before other tests run.
    Application::RestoreSignalHandlers();
    EXPECT_EQ(app->ExitCode(), Application::ForcedExitCode);
}

TEST_F(AppFixture, RemovedListenersAndListenersAddedDuringDeliveryWait) {
    auto id = app->OnQuit([&] { seen.push_back("removed"); });
    app->RemoveListener(id);
    // The outer listener adds a new one at each focus change. The one added in frame 1 first fires
    // in frame 2, while the one added in frame 2 misses that delivery, so "late" appears once.
    app->OnFocusChanged([&](bool) { app->OnFocusChanged([&](bool f) { seen.push_back("late"); }); });
    backend->PushFocus(false);
    RunFrames(1);
    backend->PushFocus(true);
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"unfocus@1", "focus@2", "late"}));
}

TEST_F(AppFixture, SubjectsDeliverInSubscriptionOrderWithTheIdListeners) {
    auto focus =
        app->FocusChanged().Subscribe([&](bool f) { seen.push_back(f ? "rx focus" : "rx unfocus"); });
    auto quit = app->Quitting().Subscribe([&] { seen.push_back("rx quit"); });
    backend->PushFocus(false);
    RunFrames(1);
    // After this only the id listener hears the focus change in frame 2; the quit subscription is
    // still held and fires.
    focus.Dispose();
    backend->PushFocus(true);
    app->RequestQuit();
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"unfocus@1", "rx unfocus", "focus@2", "quit@2", "rx quit"}));
}

TEST(Application, EmplacedSystemsAreDestroyedInReverseOrderAtExit) {
    // Declared before the applications because the systems' destructors write into it.
    std::vector<std::string> order;
    struct System {
        std::vector<std::string>& order;
        std::string name;
        FrameLoop& loop;
        FrameHook hook;
        System(std::vector<std::string>& o, std::string n, FrameLoop& l)
            : order(o), name(std::move(n)), loop(l), hook(l.Add(FramePhase::Update, [] {})) {}
        ~System() {
            hook.Reset(); // the loop still exists when systems go
            order.push_back(name);
        }
    };
    {
        Application app(std::make_unique<HeadlessBackend>());
        app.Emplace<System>("rx", order, "rx", app.Loop());
        app.Emplace<System>("world", order, "world", app.Loop());
        app.SetFrameLimit(1);
        app.Run();
        // Checked while the application is still in scope, which shows that Run itself destroys
        // the systems, not the application's destructor.
        EXPECT_EQ(order, (std::vector<std::string>{"world", "rx"}));
    }
    {
        order.clear();
        Application app(std::make_unique<HeadlessBackend>());
        app.Emplace<System>("rx", order, "rx", app.Loop());
        app.Emplace<System>("world", order, "world", app.Loop());
    } // destroyed without Run
    EXPECT_EQ(order, (std::vector<std::string>{"world", "rx"}));
}

TEST(Application, ReachabilityIsNoneUntilSet) {
    Application app(std::make_unique<HeadlessBackend>());
    EXPECT_FALSE(app.GetReachability().IsReachable());
    EXPECT_EQ(Reachability::Name(app.GetReachability().Get()), "none");
    app.GetReachability().Set(NetworkReachability::LocalAreaNetwork);
    EXPECT_TRUE(app.GetReachability().IsReachable());
}
