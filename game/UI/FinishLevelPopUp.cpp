/*
 * Fills the board shown at the end of a stage and fits it to the screen. SetParts and Inject
 * supply the views and services, Setup stores the outcome, and Show reads it to fill the scores,
 * the picture and the roulette before the board fades in. Continue appears after a delay, or a
 * watched reward takes its place and pays the extra money. LateUpdate repeats the layout when the
 * area or the board's height has changed, and Hide clears the contents through the callback of the
 * fade-out.
 */
#include "game/UI/FinishLevelPopUp.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Scope.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ScoreLogic/MoneyService.h"
#include "game/ScoreLogic/ScoreBoardView.h"
#include "game/ScoreLogic/ScoreController.h"
#include "game/ScoreLogic/SessionPlayersNameViewController.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/RewardRoulette.h"
#include "game/Utils/Extensions.h"

#include <algorithm>

namespace game::UI {

namespace {

// The two columns' design sizes (canvas units) and the gaps of the layout.
constexpr float ColumnWidth = 940, ColumnGap = 60, PictureHeight = 220, PictureGap = 20;
// The roulette's column has a fixed height, while that of the scores grows with the number of
// cars. Margin is kept free on each side.
constexpr float RouletteColumnHeight = 640, Margin = 24;

// Leaves null entries out. SetParts relies on this, as it uses the handles of the pictures without
// checking them.
template <class T>
std::vector<engine::scene::Handle<T>> Handles(const std::vector<T*>& objects) {
    std::vector<engine::scene::Handle<T>> out;
    for (T* object : objects)
        if (object)
            out.emplace_back(*object);
    return out;
}

} // namespace

void FinishLevelPopUp::SetParts(const Parts& parts) {
    _scoreBoardView = parts.scoreBoardView;
    _boardBg = parts.boardBg;
    _bonusLevelSign = parts.bonusLevelSign;
    _winImages = Handles(parts.winImages);
    _loseImages = Handles(parts.loseImages);
    _rewardRoulette = parts.rewardRoulette;
    _content = parts.content;
    _scoreColumn = parts.scoreColumn;
    _rouletteColumn = parts.rouletteColumn;
    // Only logged: Show skips the picture when the list for the outcome is empty.
    if (_winImages.empty() || _loseImages.empty())
        engine::log::Error("FinishLevelPopUp: it needs at least one win and one lose picture");
    for (auto& picture : _winImages)
        picture->SetActive(false);
    for (auto& picture : _loseImages)
        picture->SetActive(false);
}

// TryResolve lets a service be absent, so Show and OnRewardedWatched test each pointer before
// using it.
void FinishLevelPopUp::Inject(engine::di::Resolver& resolver) {
    Services services;
    services.scoreController = resolver.TryResolve<game::ScoreLogic::ScoreController>();
    services.moneyService = resolver.TryResolve<game::ScoreLogic::MoneyService>();
    services.sessionNames = resolver.TryResolve<game::ScoreLogic::SessionPlayersNameViewController>();
    services.scheduler = resolver.TryResolve<engine::rx::FrameScheduler>();
    services.random = resolver.TryResolve<engine::Random>();
    Init(services);
}

RewardRoulette* FinishLevelPopUp::Roulette() const {
    return _rewardRoulette.Get();
}
game::ScoreLogic::ScoreBoardView* FinishLevelPopUp::ScoreBoard() const {
    return _scoreBoardView.Get();
}
engine::ui::Text* FinishLevelPopUp::BonusLevelSign() const {
    return _bonusLevelSign.Get();
}
engine::ui::RectTransform* FinishLevelPopUp::BoardBackground() const {
    return _boardBg.Get();
}

// Call this before Show, which reads both flags; by itself it changes nothing on the screen.
void FinishLevelPopUp::Setup(bool isFinishSuccess, bool isBonusLevel) {
    _isFinishSuccess = isFinishSuccess;
    _isBonusLevel = isBonusLevel;
}

void FinishLevelPopUp::SetBonusLevelText(const std::string& text) {
    if (auto* sign = _bonusLevelSign.Get()) {
        sign->SetText(text);
        sign->GetGameObject().SetActive(true);
    }
}

void FinishLevelPopUp::Show() {
    auto* score = _services.scoreController;
    if (auto* names = _services.sessionNames)
        names->SetViewState(false);
    // Without a score controller the board is shown with an empty list, and the sums below count
    // from 0.
    auto scoreDatas = score ? score->ScoreDatas() : std::vector<std::shared_ptr<game::Core::ScoreData>>{};
    const size_t cars = scoreDatas.size();
    if (auto* board = _scoreBoardView.Get())
        board->ShowScore(scoreDatas, _isFinishSuccess);
    const int pickedUp = score ? score->PickedUpMoneyCount() : 0;
    if (_isBonusLevel)
        SetBonusLevelText(engine::log::Format(BonusLevelFormat, pickedUp));
    else if (auto* sign = _bonusLevelSign.Get())
        sign->GetGameObject().SetActive(false);
    // The base height already covers one car: 8 cars add 7 steps, 1 car adds none. The max makes 0
    // cars count as 1, since 0 - 1 in size_t would wrap to a huge number. The width is kept.
    if (auto* bg = _boardBg.Get())
        bg->SetSizeDelta(
            {bg->SizeDelta().x,
             BackgroundBaseHeight + BackgroundHeightPerCar * float(std::max<size_t>(cars, 1) - 1)});
    // one picture of the outcome's list, the others hidden
    if (auto* current = _currentWinOrLoseImage.Get())
        current->SetActive(false);
    auto& pictures = _isFinishSuccess ? _winImages : _loseImages;
    if (!pictures.empty() && _services.random) {
        _currentWinOrLoseImage = game::Utils::Extensions::GetRandom(*_services.random, pictures);
        if (auto* current = _currentWinOrLoseImage.Get())
            current->SetActive(true);
    }
    auto* player = score ? score->PlayerScoreData() : nullptr;
    // Must be set before the roulette's Setup, which receives it, and it is used again for the
    // reward. A score of 120 with 30 picked up gives 150.
    _playerScore = (player ? player->Score.Value() : 0) + pickedUp;
    if (auto* roulette = _rewardRoulette.Get())
        roulette->Setup(_playerScore, [this] { OnRewardedWatched(); });
    if (auto* proceed = ProceedButton()) {
        proceed->GetGameObject().SetActive(false);
        // The timer holds a handle, not the pointer, so nothing happens if the button is destroyed
        // before the delay ends.
        engine::scene::Handle<DefaultReactiveButton> handle(*proceed);
        if (_services.scheduler)
            _continueTimer = _services.scheduler->Timer(ContinueDelay, [handle] {
                if (auto* button = handle.Get())
                    button->GetGameObject().SetActive(true);
            });
    }
    // Runs after the background has its new height, so the board is already laid out for this
    // number of cars when the fade-in starts.
    FitToSafeArea();
    EnableSmooth();
}

void FinishLevelPopUp::OnRewardedWatched() {
    SimulateSucceedButtonClick(); // the stage goes on as after continue, and the board hides
    auto* roulette = _rewardRoulette.Get();
    // Deposits only what the roulette adds: 150 with a modifier of 3 pays 450 - 150 = 300, and a
    // modifier of 1 pays nothing.
    if (_services.moneyService && roulette)
        _services.moneyService->DepositMoney(_playerScore * roulette->Modifier() - _playerScore);
}

// The timer is stopped so that continue does not appear on a closing board. The callback captures
// handles instead of `this`, so it stays valid if the popup or its parts are gone by then.
void FinishLevelPopUp::Hide() {
    _continueTimer.Dispose();
    engine::scene::Handle<game::ScoreLogic::ScoreBoardView> board = _scoreBoardView;
    engine::scene::Handle<RewardRoulette> roulette = _rewardRoulette;
    DisableSmooth([board, roulette] {
        if (auto* b = board.Get())
            b->Clear();
        if (auto* r = roulette.Get())
            r->StopPlaying();
    });
}

void FinishLevelPopUp::LateUpdate() {
    FitToSafeArea(); // a resized window or a new safe area lays the board out again
}

// Lays out the two columns and scales the content to the parent's area. It runs every frame, so it
// returns early while the area and the background height equal those of the last fit. With a part
// missing it returns before storing them, and the next frame tries again.
void FinishLevelPopUp::FitToSafeArea() {
    auto* content = _content.Get();
    auto* scores = _scoreColumn.Get();
    auto* roulette = _rouletteColumn.Get();
    auto* bg = _boardBg.Get();
    engine::ui::RectTransform* area = content ? content->ParentRect() : nullptr;
    if (!area || !scores || !roulette || !bg)
        return;
    const engine::Vec2 available = area->Size();
    const float bgHeight = bg->SizeDelta().y;
    if (available == _fittedFor && bgHeight == _fittedHeight)
        return;
    _fittedFor = available;
    _fittedHeight = bgHeight;
    const float scoreHeight = PictureHeight + PictureGap + bgHeight;
    // A square area counts as tall and stacks the columns.
    const bool wide = available.x > available.y;
    engine::Vec2 size;
    scores->SetSizeDelta({ColumnWidth, scoreHeight});
    roulette->SetSizeDelta({ColumnWidth, RouletteColumnHeight});
    if (wide) { // scores on the left, the roulette and continue on the right
        // With a background of 600 the score column is 220 + 20 + 600 = 840 high, so this gives
        // 1940 x 840; the stacked form gives 940 x (840 + 30 + 640) = 940 x 1510.
        size = {2 * ColumnWidth + ColumnGap, std::max(scoreHeight, RouletteColumnHeight)};
        scores->SetAnchors({0, 0.5f}, {0, 0.5f});
        scores->SetPivot({0, 0.5f});
        roulette->SetAnchors({1, 0.5f}, {1, 0.5f});
        roulette->SetPivot({1, 0.5f});
    } else {
        size = {ColumnWidth, scoreHeight + ColumnGap / 2 + RouletteColumnHeight};
        scores->SetAnchors({0.5f, 1}, {0.5f, 1});
        scores->SetPivot({0.5f, 1});
        roulette->SetAnchors({0.5f, 0}, {0.5f, 0});
        roulette->SetPivot({0.5f, 0});
    }
    scores->SetAnchoredPosition({0, 0});
    roulette->SetAnchoredPosition({0, 0});
    content->SetSizeDelta(size);
    // Never enlarges. For 1940 x 840 in an area of 1920 x 1080 the ratios are 1872 / 1940 = 0.965
    // and 1032 / 840 = 1.229, so the scale is 0.965.
    _fitScale = std::min({1.0f, (available.x - 2 * Margin) / size.x, (available.y - 2 * Margin) / size.y});
    // An area no larger than the two margins gives zero or less. Written as a negation, the test
    // catches NaN as well.
    if (!(_fitScale > 0))
        _fitScale = 1;
    content->GetTransform().SetLocalScale({_fitScale, _fitScale, 1});
}

// The override replaces the base version, so PopUp's own cleanup has to be called explicitly.
void FinishLevelPopUp::OnDestroy() {
    _continueTimer.Dispose();
    PopUp::OnDestroy();
}

} // namespace game::UI
