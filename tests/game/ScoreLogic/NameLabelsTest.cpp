// The bots' name labels in a real stage: one per bot in play, gone with the bot, shown only in play.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Bots/Bot.h"
#include "game/ScoreLogic/SessionPlayerNameView.h"
#include "game/ScoreLogic/SessionPlayersNameViewController.h"
#include "tests/support/LevelsGameWorld.h"

#include <gtest/gtest.h>

using game::ScoreLogic::SessionPlayersNameViewController;
using tests::levels::LevelsGameWorld;

// Labels are found by the ID in a bot's score record, and hiding them is done through the alpha of
// the shared canvas group, so they already exist while the menu is up.
TEST(SessionPlayersNames, OneLabelPerBotInPlayHiddenInTheMenuShownInPlay) {
    LevelsGameWorld game(
        {.botsOnly = false,
         .levelsJson = R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 3}]}]})",
         .autoStart = false});
    auto& names = game.Get<SessionPlayersNameViewController>();
    ASSERT_TRUE(game.UntilPrepared());
    game.tw.Step();
    EXPECT_EQ(names.CanvasGroup()->Alpha(), 0) << "hidden in the menu";
    auto bots = game.Spawn().SpawnedBots();
    ASSERT_EQ(names.LabelCount(), bots.size());
    for (auto* bot : bots) {
        auto* label = names.LabelOf(bot->ScoreData()->ID);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->NameText()->GetText(), bot->ScoreData()->Name);
    }
    game.PressStart();
    ASSERT_TRUE(game.UntilReleased());
    EXPECT_EQ(names.CanvasGroup()->Alpha(), 1) << "shown in play";
    game.HoldPlayer();
    // Read before the bot is dropped, since the bot should not be touched once the game has
    // removed it.
    const int gone = bots[1]->ScoreData()->ID;
    // Below the arena floor, which the game treats as a fall and so takes the bot out of play.
    bots[1]->GetTransform().SetPosition({0, -5, 0});
    game.tw.Step(2);
    EXPECT_EQ(names.LabelOf(gone), nullptr);
    // Relies on the list fetched before the fall, which still counts the lost bot.
    EXPECT_EQ(names.LabelCount(), bots.size() - 1);
}
