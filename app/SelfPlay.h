#pragma once
// The game playing itself (--stages N; without --bots-only the runner adds a NoviceDriver for the player's
// car): whenever the main menu's start button or the tutorial's next button is there to be pressed, it is
// pressed through the UI event system, as a player's tap would be; every finished stage prints one line;
// after N stages the program quits.
//
//   stage 1-3 (#3): won in 24.6 s of game time, 3 of 3 bots fallen
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace engine::runtime {
class Engine;
}
namespace game::Infrastructure {
class GameStartup;
}
namespace game::Levels {
class LevelEnvironmentPreparationService;
class LevelFinishTrackService;
} // namespace game::Levels
namespace game::TutorialLogic {
class TutorialService;
}
namespace game::ScoreLogic {
class ScoreController;
}
namespace game::UI {
class DefaultReactiveButton;
class FinishLevelPopUp;
class MainMenuUIPopUp;
class MissileRewardPopUp;
} // namespace game::UI

namespace app {

class SelfPlay {
public:
    struct StageResult {
        int levelId = 0, subLevelId = 0, rawLevelId = 0;
        bool won = false;
        double seconds = 0; // game time from the release to the finish
        int botsFallen = 0, botsInStage = 0;
        bool playerInPlay = true; // false with --bots-only
        int place = 0, cars = 0;  // the player's place at the finish
        int rouletteModifier = 0; // the roulette's multiplier when it was stopped, 0 when it was not
        bool adWatched = false;   // the roulette's rewarded ad was watched to its end
        int money = 0;            // the balance when the board was left
    };
    static std::string Describe(const StageResult& result);

    // Plays `stages` stages (0 or less: until the program is stopped), printing to `out`. Hooks itself
    // into the engine's frames.
    SelfPlay(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup, int stages,
             std::ostream& out);
    ~SelfPlay();
    SelfPlay(const SelfPlay&) = delete;
    SelfPlay& operator=(const SelfPlay&) = delete;

    int StagesPlayed() const { return _stagesPlayed; }
    // Why the run stopped early ("stage 1-1 could not be prepared: ..."); empty when it did not.
    const std::string& Failure() const { return _failure; }
    // Every finished stage, at its finish (the roulette and the money after the board are not known yet).
    void OnStage(std::function<void(const StageResult&)> callback) { _onStage = std::move(callback); }

    static constexpr double PressPause = 0.6; // s between two presses: each screen has faded in by then

private:
    bool FindScene();
    void Update();
    void PressWhatIsThere();
    void OnFinished();
    void OnBoardLeft();
    bool Press(game::UI::DefaultReactiveButton* button);
    int Money() const;

    engine::runtime::Engine& _engine;
    game::Infrastructure::GameStartup& _startup;
    int _stages;
    std::ostream& _out;
    game::UI::MainMenuUIPopUp* _menu = nullptr;
    game::TutorialLogic::TutorialService* _tutorial = nullptr;
    game::Levels::LevelEnvironmentPreparationService* _preparation = nullptr;
    game::Levels::LevelFinishTrackService* _finish = nullptr;
    game::UI::FinishLevelPopUp* _board = nullptr;
    game::UI::MissileRewardPopUp* _missilePanel = nullptr;
    bool _missilesTried = false; // the panel was used (or found empty) for this stage
    game::ScoreLogic::ScoreController* _score = nullptr;
    StageResult _pending;  // the stage whose board is up
    bool _onBoard = false; // its board is up, not left yet
    bool _stopRoulette = false;
    double _stopAt = 0; // when to stop the roulette (game time)
    engine::rx::Disposable _leftTimer;
    bool _sceneFound = false;
    bool _wasFinished = false;
    double _releasedAt = 0;
    double _lastPress = -1e9;
    int _stagesPlayed = 0;
    int _finishes = 0;
    int _botsFallen = 0; // between the release and the finish
    std::function<void(const StageResult&)> _onStage;
    std::string _failure;
    engine::rx::Disposable _frames;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace app
