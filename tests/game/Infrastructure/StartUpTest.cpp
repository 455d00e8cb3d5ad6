// The start-up spine on a headless application: EntryPoint -> LoadPlayerDataGameState -> LoadLevelState
// -> LevelGameState behind the curtain, with a stand-in "Main" scene.
#include "game/Infrastructure/Curtain.h"
#include "game/Infrastructure/PlayerDataUpdateDispatcher.h"
#include "game/Infrastructure/SaveDataSerializer.h"
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/Infrastructure/StateMachineLogic/StateMachine.h"
#include "game/Infrastructure/States/EntryPoint.h"
#include "game/Infrastructure/States/LevelGameState.h"
#include "game/Infrastructure/States/LoadLevelState.h"
#include "game/Infrastructure/States/LoadPlayerDataGameState.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace game::Infrastructure;
using namespace game::Infrastructure::States;
using StateMachineLogic::IGameState;
namespace fs = std::filesystem;

namespace {

// The process id in the name keeps test runs going on at the same time from sharing one store.
// Within a process the path stays the same, so a record written before a Game is built is found by
// that Game's own store.
fs::path StoreFile() {
    return fs::temp_directory_path() / ("hd_startup_" + std::to_string(::getpid()) + ".json");
}

// Members are built top to bottom and destroyed in reverse, so whatever is handed on by reference
// stands above its users: app before the schedulers and the world, store and init before saveLoad.
// The machine and the level state wait for the constructor body because the states need the
// curtain, which exists only once the world has made its object.
struct Game {
    engine::platform::Application app{std::make_unique<engine::platform::HeadlessBackend>()};
    engine::rx::FrameScheduler scheduler{app.Loop(), app.GetTime()};
    engine::tween::TweenManager tweens{app.Loop(), app.GetTime()};
    engine::async::RoutineScheduler routines{app.Loop(), app.GetTime()};
    engine::scene::World world{app.Loop(), app.GetTime(), app.GetRandom()};
    game::Core::GameSettings settings;
    engine::platform::PreferenceStore store{StoreFile()};
    PlayerDataInitializer init{settings};
    SaveLoadDataService saveLoad{store, init};
    PlayerDataUpdateDispatcher dispatcher;
    Curtain* curtain = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    engine::ui::Image* slider = nullptr;
    std::unique_ptr<StateMachineLogic::StateMachine<IGameState>> machine;
    std::vector<std::string> changes;
    engine::rx::Disposable changed;
    std::shared_ptr<LevelGameState> levelState;

    Game() {
        engine::scene::GameObject& cover = world.CreateObject("Curtain");
        // Loading Main removes the objects of the scene before it. Without this mark the curtain
        // would go with them, and curtain, group and slider would be left dangling.
        cover.DontDestroyOnLoad();
        group = &cover.AddComponent<engine::ui::CanvasGroup>();
        slider = &cover.AddComponent<engine::ui::Image>();
        curtain = &cover.AddComponent<Curtain>();
        curtain->Init(tweens, *group, *slider);
        world.CreateObject("Boot");
        world.Scenes().Register("Main", [](engine::scene::World& w) { w.CreateObject("Arena"); });

        // Kept as a member besides its place in the machine, because Initialize and Dispose are
        // called on it from here and the machine's list holds it only as an IGameState.
        levelState = std::make_shared<LevelGameState>(app, scheduler, saveLoad);
        machine = std::make_unique<StateMachineLogic::StateMachine<IGameState>>(
            std::vector<std::shared_ptr<IGameState>>{
                std::make_shared<LoadPlayerDataGameState>(settings, saveLoad, dispatcher),
                std::make_shared<LoadLevelState>(*curtain, world.Scenes(), routines), levelState});
        // Subscribed before a state is entered, so changes records the chain from its first link.
        // changed is declared below changes and therefore ends before the vector it writes to.
        changed = machine->Changed().Subscribe([this](const std::string& s) { changes.push_back(s); });
        levelState->Initialize();
    }
    // The body runs before members are destroyed, so both calls still find the scheduler, the
    // tweens and the save service alive.
    ~Game() {
        levelState->Dispose();
        world.DestroyAll();
    }
    // Compares object addresses. With no current state the left side is null while the registered
    // state is not, so the answer is false.
    bool InLevel() { return machine->Current() == machine->GetState<LevelGameState>(); }
};

class StartUpTest : public ::testing::Test {
protected:
    // Cleaning before the test as well covers files left by a run that ended before its TearDown
    // and had the same process id.
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        // Removing a file that does not exist is no error for fs::remove, so the loop also works
        // when no store was written.
        for (const char* suffix : {"", ".bak", ".tmp"})
            fs::remove(fs::path(StoreFile().string() + suffix));
    }
};

} // namespace

TEST_F(StartUpTest, FirstLaunchReachesLevelGameStateAndTheCurtainFadesAfterMainReplacedTheBootScene) {
    Game g;
    // The entry point is a temporary that is gone after this statement; from here on the machine
    // and the frame loop carry the start-up.
    EntryPoint(*g.machine).Initialize();
    // the chain up to the start of LoadLevelState runs in that one call
    EXPECT_EQ(g.machine->Current(), g.machine->GetState<LoadLevelState>());
    ASSERT_NE(g.dispatcher.HeldPlayerData(), nullptr);
    EXPECT_EQ(*g.dispatcher.HeldPlayerData(), g.init.InitializeGameData());
    // The same pointer, not just equal values: the dispatcher hands on the record the save service
    // holds, so both see later changes to it.
    EXPECT_EQ(g.dispatcher.HeldPlayerData(), g.saveLoad.GamePlayerData());
    EXPECT_EQ(g.slider->FillAmount(), 0.0f);

    int frames = 0;
    // The limit of 120 frames turns a start-up that hangs into a failure at the assertion below
    // instead of an endless loop.
    while (!g.InLevel() && frames < 120) {
        g.app.RunFrame();
        ++frames;
        // At 60 frames a second 500 ms are 30 frames, so after each of frames 1 to 29 the boot
        // scene must still be there.
        if (frames < 30) { // 500 ms of game time before the load even starts
            EXPECT_NE(g.world.FindObject("Boot"), nullptr) << frames;
        }
    }
    ASSERT_TRUE(g.InLevel());
    EXPECT_GE(frames, 30);
    EXPECT_EQ(g.world.FindObject("Boot"), nullptr);
    EXPECT_NE(g.world.FindObject("Arena"), nullptr);
    EXPECT_NE(g.world.FindObject("Curtain"), nullptr); // outlived the load
    EXPECT_EQ(g.changes,
              (std::vector<std::string>{"LoadPlayerDataGameState", "LoadLevelState", "LevelGameState"}));

    // the scene beat the 2-s bar: the curtain fades at once with a partly filled bar
    EXPECT_GT(g.slider->FillAmount(), 0.0f);
    EXPECT_LT(g.slider->FillAmount(), 1.0f);
    // Checked while the fade has yet to run its course: input is given back when the fade begins,
    // not when the curtain has become invisible.
    EXPECT_FALSE(g.group->Interactable());
    EXPECT_FALSE(g.group->BlocksRaycasts());
    // 31 frames are about 517 ms at 60 a second, by which time the alpha has to be exactly 0.
    for (int i = 0; i < 31; ++i)
        g.app.RunFrame();
    EXPECT_EQ(g.group->Alpha(), 0.0f);
    EXPECT_FALSE(g.store.HasKey(SaveLoadDataService::SaveKey)); // nothing written by start-up itself
}

TEST_F(StartUpTest, ASavedRecordIsLoadedAndHandedOn) {
    {
        // The inner scope closes this store before Game opens the same file, and Flush puts the
        // record on disk first.
        engine::platform::PreferenceStore store(StoreFile());
        GamePlayerData d;
        d.Money = 4321;
        d.DifficultySaveData.SessionRecords = std::vector<bool>(10, true);
        d.SkinsSaveData.OpenedSkins = {0};
        d.SkinsSaveData.OpenedWheels = {0};
        d.LevelData = {2, 3, false, 12};
        store.SetString(SaveLoadDataService::SaveKey, SaveDataSerializer::Serialize(d));
        store.Flush();
    }
    Game g;
    EntryPoint(*g.machine).Initialize();
    ASSERT_NE(g.dispatcher.HeldPlayerData(), nullptr);
    EXPECT_EQ(g.dispatcher.HeldPlayerData()->Money, 4321);
    EXPECT_EQ(g.dispatcher.HeldPlayerData()->LevelData.SubLevelId, 3);
    for (int i = 0; i < 120 && !g.InLevel(); ++i)
        g.app.RunFrame();
    EXPECT_TRUE(g.InLevel());
}

TEST_F(StartUpTest, WithoutTheMainSceneTheGameStaysOnTheCurtain) {
    Game g;
    // It shares the loop and the clock with the game's world but has its own scene registry, so
    // the Main registered by Game is unknown here.
    engine::scene::World other(g.app.Loop(), g.app.GetTime(), g.app.GetRandom()); // no "Main" registered
    StateMachineLogic::StateMachine<IGameState> machine(
        {std::make_shared<LoadLevelState>(*g.curtain, other.Scenes(), g.routines)});
    // Hands the state its machine before it is entered, as this machine is driven directly and not
    // through an EntryPoint.
    machine.InitGameState(machine);
    // Has to exist before the state change, since it gathers only what is logged during its
    // lifetime.
    engine::log::CaptureSink log;
    machine.ChangeState<LoadLevelState>();
    // One second at 60 frames, well past the 500 ms after which the load is tried.
    for (int i = 0; i < 60; ++i)
        g.app.RunFrame();
    EXPECT_EQ(machine.Current(), machine.GetState<LoadLevelState>());
    EXPECT_TRUE(log.ContainsError("Scene Main is not registered; the game stays on the curtain"));
    // The curtain still takes the taps, so nothing beneath it can be used while no scene is
    // loaded.
    EXPECT_TRUE(g.group->BlocksRaycasts());
}
