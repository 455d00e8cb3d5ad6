// The start-up flow on the real composition: project scope, game states, curtain, scene "Main" and its
// scope, the saves on focus loss and quit.
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Infrastructure/Curtain.h"
#include "game/Infrastructure/Installers/BootScene.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/Infrastructure/Installers/MainScene.h"
#include "game/Infrastructure/PlayerDataUpdateDispatcher.h"
#include "game/Infrastructure/PlayerDataUpdateLinker.h"
#include "game/Infrastructure/SaveDataSerializer.h"
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/Infrastructure/States/EntryPoint.h"
#include "game/Infrastructure/States/LevelGameState.h"
#include "game/Infrastructure/States/LoadLevelState.h"
#include "game/Sound/AudioPlayer.h"
#include "game/Sound/AudioSourcesContainer.h"
#include "tests/support/GameBoot.h"

#include <gtest/gtest.h>

#include <optional>

using namespace game::Infrastructure;
using tests::support::GameBoot;
using tests::support::TestWorld;

namespace {

class GameFlowTest : public ::testing::Test {
protected:
    GameFlowTest() : tw(GameBoot::WorldOptions()) {}

    GameStartup& Start() {
        game.emplace(tw);
        return game->Startup();
    }
    bool InLevelGameState() { return game->InLevelGameState(); }
    GamePlayerData& Record() {
        return game->ProjectScope().Resolve<SaveLoadDataService>().LoadGamePlayerData();
    }
    std::string Stored() { return tw.Prefs().GetString(SaveLoadDataService::SaveKey); }

    TestWorld tw;
    std::optional<GameBoot> game;
};

engine::ui::Image& Slider(Curtain& c) {
    return *c.GetGameObject()
                .GetTransform()
                .Find("SliderBack/Slider")
                ->GetGameObject()
                .GetComponent<engine::ui::Image>();
}

} // namespace

TEST_F(GameFlowTest, FirstLaunchRunsTheStatesWithTheFirstLaunchRecordAndWritesNothing) {
    GameStartup& s = Start();
    // EntryPoint.Initialize -> LoadPlayerDataGameState -> LoadLevelState.Enter, all in one call
    EXPECT_NE(dynamic_cast<States::LoadLevelState*>(s.GameStateMachine().Current()), nullptr);
    GamePlayerData* held = s.ProjectScope().Resolve<PlayerDataUpdateDispatcher>().HeldPlayerData();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held, &Record());
    EXPECT_EQ(held->Money, s.Settings().StartMoney);
    EXPECT_EQ(held->LevelData.Id, 1);
    EXPECT_EQ(held->IsTutorialShown, !s.Settings().WithTutorial);
    ASSERT_TRUE(tw.StepUntil([&] { return InLevelGameState(); }, 120));
    EXPECT_EQ(tw.Engine().Scenes().ActiveSceneName(), "Main");
    EXPECT_EQ(Stored(), ""); // nothing written before the first finish, focus loss or quit
    EXPECT_FALSE(tw.Log().ContainsError(""));
}

TEST_F(GameFlowTest, SavedRecordIsTheOneHandedOn) {
    GamePlayerData saved;
    saved.Money = 1234;
    saved.LevelData.Id = 3;
    saved.LevelData.SubLevelId = 4;
    saved.DifficultySaveData.SessionRecords = std::vector<bool>(10, true);
    saved.SkinsSaveData.OpenedSkins = {0, 1};
    saved.SkinsSaveData.OpenedWheels = {0, 1};
    saved.FreeMissilesSaveData.LastFreeMissilesRenewal = "2026-12-01T10:00:00";
    tw.Prefs().SetString(SaveLoadDataService::SaveKey, SaveDataSerializer::Serialize(saved));
    GameStartup& s = Start();
    GamePlayerData* held = s.ProjectScope().Resolve<PlayerDataUpdateDispatcher>().HeldPlayerData();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Money, 1234);
    EXPECT_EQ(held->LevelData.SubLevelId, 4);
    EXPECT_TRUE(tw.StepUntil([&] { return InLevelGameState(); }, 120));
}

TEST_F(GameFlowTest, MainReplacesTheBootSceneAndTheCurtainFadesWithAPartlyFilledBar) {
    GameStartup& s = Start();
    Curtain& curtain = s.GetCurtain();
    auto& group = *curtain.GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    EXPECT_TRUE(group.BlocksRaycasts());
    float fillAtChange = -1, alphaAtChange = -1;
    bool blockingAtChange = true;
    auto sub = s.GameStateMachine().Changed().Subscribe([&](const std::string& state) {
        if (state == "LevelGameState") {
            fillAtChange = Slider(curtain).FillAmount();
            alphaAtChange = group.Alpha();
            blockingAtChange = group.BlocksRaycasts();
        }
    });
    // the scene starts loading after 500 ms: not before
    tw.StepSeconds(0.45);
    EXPECT_EQ(tw.Engine().Scenes().ActiveSceneName(), "");
    EXPECT_NE(tw.World().FindObject(BootScene::RootName), nullptr);
    ASSERT_TRUE(tw.StepUntil([&] { return InLevelGameState(); }, 60));
    EXPECT_LT(tw.Time().TimeSinceStart(), 0.6);
    // the load finished long before the 2-s bar: it fades at once with the bar part way
    EXPECT_GT(fillAtChange, 0.0f);
    EXPECT_LT(fillAtChange, 1.0f);
    EXPECT_FLOAT_EQ(alphaAtChange, 1.0f);
    EXPECT_FALSE(blockingAtChange);
    EXPECT_FALSE(group.Interactable());
    // the boot scene's own object went with it; the curtain and the audio sources outlived the load
    EXPECT_EQ(tw.World().FindObject(BootScene::RootName), nullptr);
    EXPECT_NE(tw.World().FindObject("Main Camera"), nullptr);
    EXPECT_FALSE(curtain.IsDestroyed());
    EXPECT_NE(tw.World().FindObject("AudioSources"), nullptr);
    tw.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    tw.StepSeconds(2);
    EXPECT_FLOAT_EQ(Slider(curtain).FillAmount(), 1); // the bar runs its 2 s regardless
}

TEST_F(GameFlowTest, SceneScopeComesFromTheInstallersInTheirOrder) {
    std::vector<std::string> names;
    for (const auto& installer : MainScene::InstallerOrder())
        names.push_back(installer.name);
    EXPECT_EQ(names, (std::vector<std::string>{"LevelsInstaller", "MainInstaller", "PlayerInstaller",
                                               "PopUpsInstaller", "AllBotsInstaller"}));
    GameStartup& s = Start();
    EXPECT_EQ(s.SceneScope(), nullptr);
    ASSERT_TRUE(tw.StepUntil([&] { return InLevelGameState(); }, 120));
    engine::di::Scope* scene = s.SceneScope();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Parent(), &s.ProjectScope());
    EXPECT_TRUE(scene->IsBuilt());
    // the eager audio player exists from the scene build on, and is the one instance
    ASSERT_NE(game::Sound::AudioPlayer::Instance(), nullptr);
    EXPECT_EQ(game::Sound::AudioPlayer::Instance(), &scene->Resolve<game::Sound::AudioPlayer>());
    EXPECT_NE(scene->TryResolve<PlayerDataUpdateLinker>(), nullptr);
    // the project's services are seen from the scene; the scene's are not from the project
    EXPECT_EQ(&scene->Resolve<SaveLoadDataService>(), &s.ProjectScope().Resolve<SaveLoadDataService>());
    EXPECT_EQ(s.ProjectScope().TryResolve<PlayerDataUpdateLinker>(), nullptr);
}

TEST_F(GameFlowTest, ProjectScopeRegistrationsFollowTheCompositionTable) {
    GameStartup& s = Start();
    engine::di::Scope& project = s.ProjectScope();
    // given instances are the boot scene's and the loaded assets' own objects
    EXPECT_EQ(&project.Resolve<Curtain>(), &s.GetCurtain());
    EXPECT_EQ(&project.Resolve<game::Core::GameSettings>(), &s.Settings());
    EXPECT_EQ(&project.Resolve<game::Sound::SoundsContainer>(), &s.Sounds());
    EXPECT_EQ(&project.Resolve<game::Sound::AudioSourcesContainer>(), &s.AudioSources());
    // one save service under its class and both interfaces
    auto& service = project.Resolve<SaveLoadDataService>();
    EXPECT_EQ(&project.Resolve<ISaveDataService>(), static_cast<ISaveDataService*>(&service));
    EXPECT_EQ(&project.Resolve<ISaveDataContainer>(), static_cast<ISaveDataContainer*>(&service));
    // the game states are transients, in the machine in registration order
    EXPECT_NE(&project.Resolve<States::LoadLevelState>(), &project.Resolve<States::LoadLevelState>());
    EXPECT_EQ(project.ResolveAll<StateMachineLogic::IGameState>().size(), 3u);
    EXPECT_EQ(s.GameStateMachine().CurrentStateId(),
              2); // LoadPlayerDataGameState, LevelGameState, LoadLevelState
    EXPECT_EQ(&project.Resolve<States::EntryPoint>(), &project.Resolve<States::EntryPoint>());
}

TEST_F(GameFlowTest, FocusLostAndRegainedWithinTheDelaySavesOnceAfterTheLoss) {
    Start();
    ASSERT_TRUE(tw.StepUntil([&] { return InLevelGameState(); }, 120));
    tw.LoseFocus();
    tw.Step(); // the loss arrives in this frame's update
    tw.GainFocus();
    tw.Step(2);
    Record().Money = 777;
    tw.Step(3);
    EXPECT_EQ(Stored(), "");
    tw.Step(); // the 6th frame after the loss: 0.1 s
    EXPECT_NE(Stored().find("\"Money\":777"), std::string::npos);
    // no second save: neither from the regain nor from a second listening LevelGameState instance later
    Record().Money = 778;
    tw.StepSeconds(1);
    EXPECT_EQ(Stored().find("\"Money\":778"), std::string::npos);
}

TEST_F(GameFlowTest, QuitSavesBeforeTheLoopEnds) {
    Start();
    ASSERT_TRUE(tw.StepUntil([&] { return InLevelGameState(); }, 120));
    Record().Money = 4321;
    tw.RequestQuit();
    tw.Step(100);
    EXPECT_TRUE(tw.App().IsFinished());
    EXPECT_NE(Stored().find("\"Money\":4321"), std::string::npos);
    tw.Engine().Prefs()->WaitForWrites(); // the quit's save went to the writer thread; shutdown waits so too
    engine::platform::PreferenceStore onDisk(tw.SaveDir() / "prefs.json"); // flushed, not only in memory
    EXPECT_NE(onDisk.GetString(SaveLoadDataService::SaveKey).find("\"Money\":4321"), std::string::npos);
}

TEST(GameStartup, AnAssetThatDoesNotLoadStopsTheStartWithItsName) {
    TestWorld tw(GameBoot::WorldOptions());
    std::string error;
    auto paths = GameBoot::ShippedAssets();
    paths.builtAssets = "/nonexistent-hexderby-assets";
    EXPECT_EQ(GameStartup::Start(tw.Engine(), paths, error), nullptr);
    EXPECT_NE(error.find("SoundsContainer.json: SoundDatas[0].Clip"), std::string::npos) << error;
    paths = GameBoot::ShippedAssets();
    paths.assets = "/nonexistent-hexderby-assets";
    EXPECT_EQ(GameStartup::Start(tw.Engine(), paths, error), nullptr);
    EXPECT_NE(error.find("GameSettings.json"), std::string::npos) << error;
    tw.Step(40);
    EXPECT_EQ(tw.Engine().Scenes().ActiveSceneName(), ""); // nothing of the game runs
}
