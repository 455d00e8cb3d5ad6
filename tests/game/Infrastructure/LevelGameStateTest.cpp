#include "game/Infrastructure/States/LevelGameState.h"

#include "engine/platform/HeadlessBackend.h"
#include "engine/rx/FrameScheduler.h"
#include "game/Infrastructure/SaveLoadDataService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace game::Infrastructure;
namespace fs = std::filesystem;

namespace {

class LevelGameStateTest : public ::testing::Test {
protected:
    LevelGameStateTest()
        : file(fs::temp_directory_path() / ("hd_levelstate_" + std::to_string(::getpid()) + ".json")),
          cleaned((fs::remove(file), fs::remove(fs::path(file.string() + ".bak")), true)),
          backend(new engine::platform::HeadlessBackend()),
          app(std::unique_ptr<engine::platform::HeadlessBackend>(backend)),
          scheduler(app.Loop(), app.GetTime()), store(file), init(settings), service(store, init),
          state(app, scheduler, service) {
        service.LoadGamePlayerData();
        state.Initialize();
    }
    ~LevelGameStateTest() override {
        state.Dispose();
        fs::remove(file);
        fs::remove(fs::path(file.string() + ".bak"));
    }
    bool Saved() const { return store.HasKey(SaveLoadDataService::SaveKey); }
    void SetMoney(int money) {
        service.PreSaveGameData([money](GamePlayerData& d) { d.Money = money; });
    }
    // what a later run would read from the disk
    bool StoredMoneyIs(int money) const {
        engine::platform::PreferenceStore onDisk(file);
        const std::string text = onDisk.GetString(SaveLoadDataService::SaveKey);
        return text.rfind("{\"Money\":" + std::to_string(money) + ",", 0) == 0;
    }

    fs::path file;
    bool cleaned;
    engine::platform::HeadlessBackend* backend; // owned by app
    engine::platform::Application app;
    engine::rx::FrameScheduler scheduler;
    game::Core::GameSettings settings;
    engine::platform::PreferenceStore store;
    PlayerDataInitializer init;
    SaveLoadDataService service;
    States::LevelGameState state;
};

} // namespace

TEST_F(LevelGameStateTest, FocusLostAndRegainedWithinTheDelayStillSavesOnceAfterTheLoss) {
    backend->PushFocus(false);
    app.RunFrame(); // the loss reaches the state in this frame's update
    backend->PushFocus(true);
    for (int i = 0; i < 5; ++i) {
        app.RunFrame();
        EXPECT_FALSE(Saved()) << "frame " << i + 1;
    }
    app.RunFrame(); // 6 frames of 1/60 s = 0.1 s
    EXPECT_TRUE(Saved());
    SetMoney(9);
    const std::string first = store.GetString(SaveLoadDataService::SaveKey);
    for (int i = 0; i < 30; ++i)
        app.RunFrame();
    EXPECT_EQ(store.GetString(SaveLoadDataService::SaveKey), first); // regaining focus saved nothing
}

TEST_F(LevelGameStateTest, QuitSavesWithinTheGraceTimeAndReachesTheDisk) {
    SetMoney(9);
    app.RequestQuit();
    int frames = 0;
    while (app.RunFrame() && frames < 100)
        ++frames;
    EXPECT_TRUE(app.IsFinished());
    EXPECT_TRUE(StoredMoneyIs(9));
}

TEST_F(LevelGameStateTest, DisposeEndsListenersAndPendingSaves) {
    backend->PushFocus(false);
    app.RunFrame();
    state.Dispose();
    backend->PushFocus(true);
    backend->PushFocus(false);
    for (int i = 0; i < 20; ++i)
        app.RunFrame();
    EXPECT_FALSE(Saved());
}

// A paused game (time scale 0) still saves 0.1 s after losing focus and when it quits.
TEST_F(LevelGameStateTest, FocusLossAndQuitSavesAreWrittenWhilePaused) {
    app.GetTime().SetTimeScale(0);
    SetMoney(7);
    backend->PushFocus(false);
    for (int i = 0; i < 7; ++i) // the loss's frame and 0.1 s
        app.RunFrame();
    EXPECT_TRUE(Saved());
    SetMoney(9);
    app.RequestQuit();
    int frames = 0;
    while (app.RunFrame() && frames < 400)
        ++frames;
    EXPECT_TRUE(app.IsFinished());
    EXPECT_TRUE(StoredMoneyIs(9));
}

// A hidden page gets no frames: the suspension report saves to the disk at once, with no frame run.
TEST_F(LevelGameStateTest, SuspendingSavesAtOnceWithoutAFrame) {
    SetMoney(21);
    app.ReportSuspending();
    EXPECT_TRUE(StoredMoneyIs(21));
    state.Dispose(); // a disposed state no longer answers
    SetMoney(22);
    app.ReportSuspending();
    EXPECT_TRUE(StoredMoneyIs(21));
}
