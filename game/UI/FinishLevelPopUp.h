#pragma once
// The board at the end of every stage, won or lost: a picture (one of a few, at random: won or lost),
// the score board (places, names and rewards under "YOU WIN!" / "YOU LOST!"), on the bonus stage
// "YOU EARNED {0}" with the money picked up, and the reward roulette on the player's reward plus the
// pick-ups. The continue button appears 2 s after the board. A rewarded ad watched through the roulette
// continues as the button would and then deposits base x multiplier - base (the base reward itself was
// paid at the finish).
//
// The background's height follows the cars: 450 + 100 per car after the first. The board is laid out in
// one column in a tall window and in two (scores left, roulette and continue right) in a wide one, and
// scaled down as a whole until it fits the safe area: it is never cut.
#include "engine/core/Math.h"
#include "engine/di/IInjectable.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/UI/PopUp.h"

#include <string>
#include <vector>

namespace engine {
class Random;
}
namespace engine::rx {
class FrameScheduler;
}
namespace engine::ui {
class RectTransform;
class Text;
} // namespace engine::ui
namespace game::ScoreLogic {
class MoneyService;
class ScoreBoardView;
class ScoreController;
class SessionPlayersNameViewController;
} // namespace game::ScoreLogic

namespace game::UI {

class RewardRoulette;

class FinishLevelPopUp : public PopUp, public engine::di::IInjectable {
public:
    static constexpr float ContinueDelay = 2;
    static constexpr float BackgroundBaseHeight = 450;
    static constexpr float BackgroundHeightPerCar = 100;
    static constexpr const char* BonusLevelFormat = "YOU EARNED {0}";

    struct Parts {
        game::ScoreLogic::ScoreBoardView* scoreBoardView = nullptr;
        engine::ui::RectTransform* boardBg = nullptr;
        engine::ui::Text* bonusLevelSign = nullptr;
        std::vector<engine::scene::GameObject*> winImages, loseImages; // drawn pictures
        RewardRoulette* rewardRoulette = nullptr;
        // the layout: the whole board (scaled to fit), its score column and its roulette column
        engine::ui::RectTransform* content = nullptr;
        engine::ui::RectTransform* scoreColumn = nullptr;
        engine::ui::RectTransform* rouletteColumn = nullptr;
    };
    void SetParts(const Parts& parts);

    struct Services {
        game::ScoreLogic::ScoreController* scoreController = nullptr;
        game::ScoreLogic::MoneyService* moneyService = nullptr;
        game::ScoreLogic::SessionPlayersNameViewController* sessionNames = nullptr;
        engine::rx::FrameScheduler* scheduler = nullptr;
        engine::Random* random = nullptr;
    };
    void Init(const Services& services) { _services = services; }
    void Inject(engine::di::Resolver& resolver) override;

    void Setup(bool isFinishSuccess, bool isBonusLevel);
    void Show() override;
    void Hide() override;
    void SetBonusLevelText(const std::string& text);

    RewardRoulette* Roulette() const;
    game::ScoreLogic::ScoreBoardView* ScoreBoard() const;
    engine::ui::Text* BonusLevelSign() const;
    engine::ui::RectTransform* BoardBackground() const;
    // The picture shown now (nullptr before the first Show).
    engine::scene::GameObject* CurrentPicture() const { return _currentWinOrLoseImage.Get(); }
    int PlayerScore() const { return _playerScore; }
    bool IsFinishSuccess() const { return _isFinishSuccess; }
    // The scale the board is drawn at to fit the safe area (1: its design size).
    float FitScale() const { return _fitScale; }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnRewardedWatched();
    void FitToSafeArea();

    Services _services;
    engine::scene::Handle<game::ScoreLogic::ScoreBoardView> _scoreBoardView;
    engine::scene::Handle<engine::ui::RectTransform> _boardBg, _content, _scoreColumn, _rouletteColumn;
    engine::scene::Handle<engine::ui::Text> _bonusLevelSign;
    std::vector<engine::scene::Handle<engine::scene::GameObject>> _winImages, _loseImages;
    engine::scene::Handle<engine::scene::GameObject> _currentWinOrLoseImage;
    engine::scene::Handle<RewardRoulette> _rewardRoulette;
    bool _isFinishSuccess = false, _isBonusLevel = false;
    int _playerScore = 0;
    float _fitScale = 1;
    engine::Vec2 _fittedFor{-1, -1};
    float _fittedHeight = -1;
    engine::rx::Disposable _continueTimer;
};

} // namespace game::UI
