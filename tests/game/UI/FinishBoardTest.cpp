// The finish board on the real game, headless: places and pictures, the bonus line, the continue after
// 2 s, the roulette with no ad ready and on two boards in a row, and the board's fit in both window shapes.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ScoreLogic/MoneyService.h"
#include "game/ScoreLogic/ScoreBoardView.h"
#include "game/ScoreLogic/ScoreBoardViewUI.h"
#include "game/ScoreLogic/ScoreController.h"
#include "game/ScoreLogic/SessionPlayersNameViewController.h"
#include "game/UI/FinishLevelPopUp.h"
#include "game/UI/RewardRoulette.h"
#include "tests/support/LevelsGameWorld.h"
#include "tests/support/SafeAreaCheck.h"

#include <gtest/gtest.h>

namespace {

using game::UI::FinishLevelPopUp;
using tests::levels::LevelsGameOptions;
using tests::levels::LevelsGameWorld;

// One level with a single group of bots. The player's car comes on top, so Bots(3) makes a stage
// of four cars.
std::string Bots(int count) {
    return R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": )" + std::to_string(count) +
           "}]}]}";
}

LevelsGameOptions Options(int bots,
                          game::Integrations::AdNetworkKind ads = game::Integrations::AdNetworkKind::Test) {
    LevelsGameOptions o;
    o.botsOnly = false;
    o.levelsJson = Bots(bots);
    // The tests press continue themselves, since they check when it becomes possible and what the
    // board shows before that.
    o.autoContinue = false;
    o.ads = ads;
    return o;
}

// Holds the player's car of the released stage still and wins with the L key; the board is up then.
FinishLevelPopUp& WinWithL(LevelsGameWorld& game) {
    game.HoldPlayer();
    game.tw.Input().PressKey(engine::input::Key::L);
    game.tw.Step(2);
    // The roulette test wins twice in one game, and the second win needs a fresh press of the key.
    game.tw.Input().ReleaseKey(engine::input::Key::L);
    // An ASSERT cannot stand here: it returns without a value, and this function returns a
    // reference.
    EXPECT_TRUE(game.FinishTracking().IsAlreadyFinished());
    return *game.FinishBoard();
}

std::string Text(engine::ui::Text* text) {
    // A missing text reads as empty, so a comparison fails with a message instead of a crash.
    return text ? text->GetText() : std::string();
}

} // namespace

TEST(FinishBoard, AWonStageShowsThePlacesUnderYouWinAndContinueComesAfterTwoSeconds) {
    LevelsGameWorld game(Options(3));
    ASSERT_TRUE(game.UntilReleased());
    FinishLevelPopUp& board = WinWithL(game);
    auto* scores = board.ScoreBoard();
    EXPECT_EQ(Text(scores->WinStatusText()), "YOU WIN!");
    auto rows = scores->Rows();
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(rows[i]->GetParts().num), std::to_string(i + 1));
        EXPECT_EQ(rows[i]->GetParts().placeImage->GetColor(), scores->BadgeOf(std::min(i + 1, 4)));
    }
    EXPECT_EQ(Text(rows[0]->GetParts().nameText), "Player") << "a won stage's winner is the player";
    EXPECT_EQ(Text(rows[0]->GetParts().scoreText), "200");
    EXPECT_EQ(Text(rows[3]->GetParts().scoreText), "50");
    EXPECT_FALSE(board.BonusLevelSign()->GetGameObject().ActiveSelf());
    // The expected heights grow by 100 for each row over a base of 350: one row 450, four rows
    // 750, six rows 950.
    EXPECT_EQ(board.BoardBackground()->SizeDelta().y, 750);
    ASSERT_NE(board.CurrentPicture(), nullptr);
    // rfind with position 0 can match only at the start, so a result of 0 means the name begins
    // with "Win".
    EXPECT_EQ(board.CurrentPicture()->Name().rfind("Win", 0), 0u) << board.CurrentPicture()->Name();
    EXPECT_EQ(game.Get<game::ScoreLogic::SessionPlayersNameViewController>().CanvasGroup()->Alpha(), 0);
    EXPECT_EQ(board.PlayerScore(), 200);

    // The two frames stepped by WinWithL come on top, which still leaves the board just short of 2
    // s. The 0.2 s after the refused press takes it past that.
    game.tw.StepSeconds(1.9);
    EXPECT_FALSE(game.PressContinue()) << "not before 2 s";
    game.tw.StepSeconds(0.2);
    ASSERT_TRUE(game.PressContinue());
    EXPECT_FALSE(board.GetCanvasGroup()->Interactable()) << "the board is inert at once";
    ASSERT_TRUE(game.UntilPrepared());
    EXPECT_EQ(game.Preparation().CurrentLevel().SubLevelId, 2);
    // The next stage is already prepared while the old rows are still fading, so they are checked
    // only after this wait.
    game.tw.StepSeconds(2.1);
    EXPECT_TRUE(scores->Rows().empty()) << "the rows go when the board and then the rows have faded out";
}

TEST(FinishBoard, AScoreChangedWhileTheBoardIsUpRenumbersThePlacesAndMovesTheRow) {
    LevelsGameWorld game(Options(3));
    ASSERT_TRUE(game.UntilReleased());
    FinishLevelPopUp& board = WinWithL(game);
    // A copy in creation order. It stays as it is when the board reorders, so rows[3] remains the
    // row that began in fourth place.
    auto rows = board.ScoreBoard()->Rows(); // creation order: places 1 to 4
    ASSERT_EQ(rows.size(), 4u);
    auto& score = game.Get<game::ScoreLogic::ScoreController>();
    // The scores come ranked from highest to lowest, so the last one is the fourth place.
    auto last = score.ScoreDatas().back(); // 50, fourth
    // 300 passes the winner's 200, so the last car has to move up over all three others.
    last->Score.SetValue(300);
    // The board is checked one frame after the change, with no call to refresh it.
    game.tw.Step();
    EXPECT_EQ(Text(rows[3]->GetParts().scoreText), "300");
    EXPECT_EQ(Text(rows[3]->GetParts().num), "1");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Text(rows[i]->GetParts().num), std::to_string(i + 2)) << "the others move down by one";
    // the header stays first under the rows' parent, the rows follow it in place order
    auto rect = [](game::ScoreLogic::ScoreBoardViewUI* row) {
        return row->GetGameObject().GetComponent<engine::ui::RectTransform>();
    };
    // Index 0 belongs to the header, so a row's index equals its place: the new first is at 1, the
    // old first at 2 and the old third at 4.
    EXPECT_EQ(rect(rows[3])->GetSiblingIndex(), 1);
    EXPECT_EQ(rect(rows[0])->GetSiblingIndex(), 2);
    EXPECT_EQ(rect(rows[2])->GetSiblingIndex(), 4);
}

TEST(FinishBoard, ALostStageShowsALosePictureAndTheBonusStageWhatWasPickedUp) {
    {
        LevelsGameWorld game(Options(2));
        ASSERT_TRUE(game.UntilReleased());
        // Below the track the player's car drops out, which loses the stage while both bots are
        // still in play.
        game.Get<game::PlayerLogic::Player>().Rigidbody()->GetTransform().SetPosition({0, -5, 0});
        game.tw.Step(2);
        FinishLevelPopUp& board = *game.FinishBoard();
        EXPECT_EQ(Text(board.ScoreBoard()->WinStatusText()), "YOU LOST!");
        ASSERT_NE(board.CurrentPicture(), nullptr);
        EXPECT_EQ(board.CurrentPicture()->Name().rfind("Lose", 0), 0u) << board.CurrentPicture()->Name();
    }
    {
        LevelsGameOptions o = Options(2);
        // Stage 10 of level 1 is the bonus stage.
        o.startAt = std::pair{1, 10};
        LevelsGameWorld game(o);
        ASSERT_TRUE(game.UntilReleased());
        auto& score = game.Get<game::ScoreLogic::ScoreController>();
        // Each pick-up adds one, so the loop ends on exactly 37 without relying on the count it
        // starts from.
        while (score.PickedUpMoneyCount() < 37)
            score.AddPickedMoney();
        FinishLevelPopUp& board = WinWithL(game);
        EXPECT_TRUE(board.BonusLevelSign()->GetGameObject().ActiveSelf());
        EXPECT_EQ(Text(board.BonusLevelSign()), "YOU EARNED 37");
        // Options asked for two bots, yet the height is that of a single row.
        EXPECT_EQ(board.BoardBackground()->SizeDelta().y, 450) << "the player alone on the bonus stage";
        EXPECT_EQ(board.PlayerScore(), 200 + 37) << "the roulette multiplies the reward and the pick-ups";
    }
}

TEST(FinishBoard, WithNoAdReadyTheStopKeepsTheBaseRewardAndTheNextBoardsRouletteStopsAgain) {
    LevelsGameWorld game(Options(2, game::Integrations::AdNetworkKind::None));
    ASSERT_TRUE(game.UntilReleased());
    FinishLevelPopUp& board = WinWithL(game);
    auto* roulette = board.Roulette();
    // Read after the win, so the base reward is already in it and any later rise could come only
    // from the roulette.
    const int money = game.Record().Money;
    game.tw.StepSeconds(0.4);
    ASSERT_TRUE(game.PressStopRoulette());
    EXPECT_GE(roulette->Modifier(), 2);
    const std::string shown = Text(roulette->RewardAmountText());
    // With a modifier of 2, for example, the label has to read 400.
    EXPECT_EQ(shown, std::to_string(roulette->Modifier() * 200)) << "the label shows what was chosen";
    EXPECT_FALSE(game.PressStopRoulette()) << "a second click after the stop does nothing";
    game.tw.StepSeconds(1);
    EXPECT_EQ(Text(roulette->RewardAmountText()), shown) << "the label no longer follows the needle";
    EXPECT_EQ(game.Record().Money, money) << "no ad: nothing beyond the base reward";
    EXPECT_TRUE(game.tw.Log().Contains("Is rewarded ready False"));

    // With the 0.4 s and the 1 s before it, the board has now been up for more than the 2 s that
    // continue waits for.
    game.tw.StepSeconds(1);
    ASSERT_TRUE(game.PressContinue());
    ASSERT_TRUE(game.UntilReleased()); // the fixture presses start
    // The second win in the same game shows that the stop made on the first board has been undone:
    // the arrow runs and the button answers.
    FinishLevelPopUp& second = WinWithL(game);
    EXPECT_TRUE(second.Roulette()->IsArrowActive());
    game.tw.StepSeconds(0.7);
    EXPECT_TRUE(game.PressStopRoulette()) << "the next board's stop button works again";
}

class FinishBoardFit : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FinishBoardFit, SixCarsFitTheSafeAreaWithButtonsLargeEnough) {
    // Five bots and the player fill six rows, the tallest board these tests build.
    LevelsGameOptions o = Options(5);
    o.width = GetParam().first;
    o.height = GetParam().second;
    LevelsGameWorld game(o);
    ASSERT_TRUE(game.UntilReleased());
    FinishLevelPopUp& board = WinWithL(game);
    // The continue button comes after 2 s, and its place and size are checked below.
    game.tw.StepSeconds(2.1);
    EXPECT_EQ(board.BoardBackground()->SizeDelta().y, 950);
    // The board may shrink to fit the window, but it is not enlarged past its own size.
    EXPECT_LE(board.FitScale(), 1.0f);
    // a phone's insets (pixels: left, top, right, bottom); the board refits in the next frame after a layout
    const tests::SafeAreaCheck area{float(o.width), float(o.height), 0, 88, 0, 34};
    auto& ui = game.tw.Engine().Ui();
    // In the 720-pixel window the insets leave 720 - 88 - 34 = 598 pixels of height for the board
    // and its buttons.
    ui.SetSafeArea(area.left, area.top, area.right, area.bottom);
    ui.Layout(); // headless runs lay the UI out only when asked
    game.tw.Step();
    // The frame before this may have changed the board's scale. Without a second layout the checks
    // below would read rectangles from before the refit.
    ui.Layout();
    auto inside = [&](engine::scene::Component& c) { return area.Inside(c); };
    EXPECT_TRUE(inside(*board.BoardBackground()));
    EXPECT_TRUE(inside(*board.ProceedButton()));
    EXPECT_TRUE(inside(*board.Roulette()->StopButton()));
    for (auto* row : board.ScoreBoard()->Rows())
        EXPECT_TRUE(inside(*row));
    // Counts the touch targets that are too small, so 0 means every button is large enough after
    // the board was scaled.
    EXPECT_EQ(ui.CheckTouchTargets(), 0);
}

// The tall window and the wide one limit the board from different sides, so a fit in one says
// little about the other.
INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, FinishBoardFit,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1280, 720}));
