// The money service on the real game's record and label.
#include "game/ScoreLogic/MoneyService.h"
#include "engine/ui/Text.h"
#include "game/ScoreLogic/MoneyView.h"
#include "tests/support/LevelsGameWorld.h"

#include <gtest/gtest.h>

#include <limits>

using game::ScoreLogic::MoneyService;
using tests::levels::LevelsGameWorld;

// A deposit adds twice its amount, so 1000 with 100 becomes 1200, while a withdrawal of 300 takes
// exactly 300. Near the top the sum is held at the limit instead of wrapping round to a negative
// balance.
TEST(MoneyService, DepositsAreDoubledWithdrawalsAreNotAndTheBalanceStopsAtTheLargest32BitValue) {
    LevelsGameWorld game({.botsOnly = false, .autoStart = false});
    auto& money = game.Get<MoneyService>();
    auto* label = game.Get<game::ScoreLogic::MoneyView>().MoneyText();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), std::to_string(game.Record().Money)) << "shown from the player data on";
    const int max = std::numeric_limits<int32_t>::max();
    struct Case {
        int balance;
        enum { Deposit, Withdraw } op;
        int amount;
        int expected;
        const char* logged; // the deposit's line, or nullptr
    };
    const Case cases[] = {
        {1000, Case::Deposit, 100, 1200, "Deposit money 200"},
        {1200, Case::Withdraw, 300, 900, nullptr},
        {900, Case::Deposit, 0, 900, "Deposit money 0"},
        {max - 10, Case::Deposit, 100, max, "Deposit money 200"},
        {5, Case::Deposit, max, max, "Deposit money 2147483647"}, // the doubling itself stops there too
        {100, Case::Withdraw, 300, -200, nullptr},                // the shop checks first; not refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Writes the starting balance straight into the record, so a row does not depend on the
        // result of the one before it.
        game.Save().PreSaveGameData([&](auto& data) { data.Money = c.balance; });
        // Two rows expect the same "Deposit money 200" line; without clearing, an earlier one
        // could satisfy the later check.
        game.tw.Log().Clear();
        if (c.op == Case::Deposit)
            money.DepositMoney(c.amount);
        else
            money.WithdrawMoney(c.amount);
        // The service, the saved record and the label on screen must all show the new balance at
        // once, with no frame stepped in between.
        EXPECT_EQ(money.CurrentValue(), c.expected);
        EXPECT_EQ(game.Record().Money, c.expected);
        EXPECT_EQ(label->GetText(), std::to_string(c.expected));
        if (c.logged) {
            EXPECT_TRUE(game.tw.Log().Contains(c.logged));
        }
    }
}
