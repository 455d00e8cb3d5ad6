#pragma once
// The real game, headless: the game's start-up (assets, boot scene, project scope, scene "Main" with
// every installer) on a TestWorld, so a test or a benchmark plays real stages. The fixture presses the
// main menu's start button on every prepared stage and the finish board's continue button as soon as it
// shows (2 s after the finish), both through the UI's event system as a tap would, so stages follow one
// another by themselves. Shared by the level and score tests, the determinism and soak tests
// (tests/integration) and bench/levels: one seeded scenario, three uses.
//
//   tests::levels::LevelsGameWorld game({.seed = 3, .botsOnly = true});
//   game.PlayStages(2);                       // until two stages have finished (or the frame cap)
//   uint64_t h = game.StateHash();
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotsController.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Core/GameSettings.h"
#include "game/Core/GridTrigger.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridPart.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/Levels/LevelDifficultyController.h"
#include "game/Levels/LevelEnvironmentPreparationService.h"
#include "game/Levels/LevelFinishTrackService.h"
#include "game/Levels/LevelsContainer.h"
#include "game/Levels/LevelsController.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerController.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/FinishLevelPopUp.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/RewardRoulette.h"
#include "tests/support/GameBoot.h"
#include "tests/support/TestWorld.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace tests::levels {

struct LevelsGameOptions {
    uint64_t seed = 12345;
    bool botsOnly = true; // GameSettings.TestOnlyBotMode
    bool soloMode = false;
    // a levels catalogue in place of the shipped one (empty: assets/LevelsContainer.json)
    std::string levelsJson = {};
    // the saved position to start from (empty: a first launch, level 1 stage 1)
    std::optional<std::pair<int, int>> startAt = std::nullopt;
    // press the main menu's start button a frame after every prepared stage (the tutorial counts as shown)
    bool autoStart = true;
    // press the finish board's continue button as soon as it shows
    bool autoContinue = true;
    // the ad network behind the ads facade (the game's default: the local test network)
    game::Integrations::AdNetworkKind ads = game::Integrations::AdNetworkKind::Test;
    // the virtual screen
    int width = 1080, height = 1920;
    // the store's folder (empty: a fresh one, removed afterwards); a second game on it is a restart
    std::filesystem::path saveDir = {};
};

class LevelsGameWorld {
public:
    explicit LevelsGameWorld(LevelsGameOptions options = {})
        : tw(MakeOptions(options)), boot((WriteStart(tw, options), tw)) {
        if (!boot.Started())
            throw std::runtime_error("the game did not start");
        startup = &boot.Startup();
        startup->AdNetwork().kind = options.ads; // before the scene builds the facade
        startup->Settings().TestOnlyBotMode = options.botsOnly;
        startup->Settings().TestSoloMode = options.soloMode;
        if (!options.levelsJson.empty()) {
            auto* levels = tw.World().Systems().Get<game::Levels::LevelsContainer>();
            if (auto problem =
                    game::Levels::LevelsContainer::LoadFromText(options.levelsJson, "test levels", *levels))
                throw std::runtime_error(*problem);
        }
        if (!tw.StepUntil([&] { return Scene() && Scene()->CanResolve<game::Levels::LevelsController>(); },
                          600))
            throw std::runtime_error("the scene Main did not come up with the level services");
        Save().PreSaveGameData([](auto& data) { data.IsTutorialShown = true; });
        Follow();
        _autoContinue = options.autoContinue;
        _frames = tw.Engine().Scheduler().EveryUpdate([this] { OnFrame(); });
        if (options.autoStart)
            _subs.push_back(
                Get<game::Levels::LevelsController>().LevelPrepared().Subscribe([this](const auto&) {
                    // a frame later, after every listener of the prepared stage (the menu view among them)
                    _press = tw.Engine().Scheduler().Timer(0, [this] { PressStart(); });
                }));
    }

    // The player's car stands still where it was placed and its tiles stay up: the stage keeps running.
    void HoldPlayer() {
        auto& player = Get<game::PlayerLogic::Player>();
        Get<game::PlayerLogic::PlayerController>().IsInputAllowed = false;
        if (auto* trigger = player.GridTrigger())
            trigger->SetEnabled(false);
    }

    // A click on the main menu's start button, through the UI's event system.
    void PressStart() {
        auto* menu = tw.World().FindObjectOfType<game::UI::MainMenuUIPopUp>(true);
        engine::ui::Button* start =
            menu && menu->ProceedButton() ? menu->ProceedButton()->GetButton() : nullptr;
        if (!start || !tw.Engine().Ui().Events().SimulateClick(*start))
            ADD_FAILURE() << "the main menu's start button did not take the click";
    }

    // The finish board and its continue button, when it can be pressed (shown, active, not covered).
    game::UI::FinishLevelPopUp* FinishBoard() {
        return tw.World().FindObjectOfType<game::UI::FinishLevelPopUp>(true);
    }
    // A click on the finish board's continue button, through the UI's event system; false when it did
    // not take it (not shown yet, or covered by the test ad).
    bool PressContinue() { return PressButton(FinishBoard() ? FinishBoard()->ProceedButton() : nullptr); }
    // A click on the roulette's stop button; false when it did not take it.
    bool PressStopRoulette() {
        auto* roulette = FinishBoard() ? FinishBoard()->Roulette() : nullptr;
        return PressButton(roulette ? roulette->StopButton() : nullptr);
    }
    bool PressButton(game::UI::DefaultReactiveButton* button) {
        engine::ui::Button* engineButton = button ? button->GetButton() : nullptr;
        if (!engineButton || !button->GetGameObject().ActiveInHierarchy())
            return false;
        return tw.Engine().Ui().Events().SimulateClick(*engineButton);
    }

    static tests::support::TestWorldOptions MakeOptions(const LevelsGameOptions& o) {
        tests::support::TestWorldOptions t = tests::support::GameBoot::WorldOptions();
        t.seed = o.seed;
        t.width = o.width;
        t.saveDir = o.saveDir;
        t.height = o.height;
        return t;
    }
    // The saved position to start from, written before the game reads its record.
    static void WriteStart(tests::support::TestWorld& tw, const LevelsGameOptions& o) {
        if (o.startAt)
            WriteSave(tw, o.startAt->first, o.startAt->second);
    }

    engine::di::Scope* Scene() const { return startup ? startup->SceneScope() : nullptr; }
    template <class T>
    T& Get() {
        return Scene()->Resolve<T>();
    }
    game::Levels::LevelEnvironmentPreparationService& Preparation() {
        return Get<game::Levels::LevelEnvironmentPreparationService>();
    }
    game::Levels::LevelFinishTrackService& FinishTracking() {
        return Get<game::Levels::LevelFinishTrackService>();
    }
    game::Bots::BotsSpawnService& Spawn() { return Get<game::Bots::BotsSpawnService>(); }
    game::Infrastructure::SaveLoadDataService& Save() {
        return Get<game::Infrastructure::SaveLoadDataService>();
    }
    const game::Infrastructure::GamePlayerData& Record() { return *Save().GamePlayerData(); }
    int StagesFinished() const { return _stagesFinished; }

    // Runs frames until `count` more stages have finished; false at the frame cap.
    bool PlayStages(int count, int maxFramesPerStage = 60 * 240) {
        const int target = StagesFinished() + count;
        return tw.StepUntil([&] { return StagesFinished() >= target; }, maxFramesPerStage * count);
    }
    // Runs frames until the current stage has been released (its cars drive).
    bool UntilReleased(int maxFrames = 600) {
        int before = _released;
        return tw.StepUntil([&] { return _released > before; }, maxFrames);
    }
    bool UntilPrepared(int maxFrames = 600) {
        int before = _prepared;
        return tw.StepUntil([&] { return _prepared > before; }, maxFrames);
    }
    void Follow() {
        if (!_subs.empty())
            return;
        auto& levels = Get<game::Levels::LevelsController>();
        _subs.push_back(levels.LevelPrepared().Subscribe([this](const auto&) { ++_prepared; }));
        _subs.push_back(levels.LevelPreparationFinished().Subscribe([this](const auto&) { ++_released; }));
    }

    // What a run ends with, without wall-clock values: the saved record's progress, the bots' and the
    // player's poses, every tile's height and colour state, and the frame count.
    uint64_t StateHash() {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const void* data, size_t size) {
            auto* bytes = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < size; ++i)
                h = (h ^ bytes[i]) * 1099511628211ull;
        };
        auto mixFloat = [&](float f) { mix(&f, sizeof f); };
        auto mixVec = [&](const engine::Vec3& v) {
            mixFloat(v.x);
            mixFloat(v.y);
            mixFloat(v.z);
        };
        const auto& record = Record();
        mix(&record.LevelData.Id, sizeof(int));
        mix(&record.LevelData.SubLevelId, sizeof(int));
        mix(&record.LevelData.RawLevelId, sizeof(int));
        mixFloat(record.DifficultySaveData.WinRate);
        for (game::Bots::Bot* bot : Spawn().SpawnedBots()) {
            mixVec(bot->GetTransform().Position());
            mixVec(engine::math::EulerAngles(bot->GetTransform().Rotation()));
        }
        auto& player = Get<game::PlayerLogic::Player>();
        if (auto* body = player.Rigidbody())
            mixVec(body->GetTransform().Position());
        for (game::Grid::GridPart* part : Get<game::Grid::GridDataContainer>().GridParts()) {
            mixFloat(part->GetTransform().Position().y);
            bool red = part->CurrentColor() == game::Grid::GridPart::Red;
            mix(&red, sizeof red);
        }
        int64_t frames = tw.FramesRun();
        mix(&frames, sizeof frames);
        return h;
    }

    static void WriteSave(tests::support::TestWorld& tw, int levelId, int subLevelId) {
        // the store's text as the game writes it: only the fields that matter here, the rest repaired
        std::string text = R"({"Money":5000,"LevelData":{"Id":)" + std::to_string(levelId) +
                           R"(,"SubLevelId":)" + std::to_string(subLevelId) +
                           R"(,"IsBonus":false,"RawLevelId":0},"IsTutorialShown":true})";
        tw.Prefs().SetString(game::Infrastructure::SaveLoadDataService::SaveKey, text);
    }

    tests::support::TestWorld tw;
    tests::support::GameBoot boot;
    game::Infrastructure::GameStartup* startup = nullptr;

private:
    // Counts the finishes and, when asked to, continues every finished stage as soon as the board lets it.
    void OnFrame() {
        if (!Scene())
            return;
        bool finished = FinishTracking().IsAlreadyFinished();
        if (finished && !_wasFinished) {
            ++_stagesFinished;
            _continued = false;
        }
        _wasFinished = finished;
        if (finished && _autoContinue && !_continued)
            _continued = PressContinue();
    }

    std::vector<engine::rx::Disposable> _subs;
    engine::rx::Disposable _frames;
    bool _autoContinue = true;
    bool _wasFinished = false;
    bool _continued = false;
    int _stagesFinished = 0;
    engine::rx::Disposable _press;
    int _prepared = 0;
    int _released = 0;
};

} // namespace tests::levels
