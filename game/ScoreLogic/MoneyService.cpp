/*
 * Keeps the player's balance in the save record and on the label. Deposits and withdrawals both
 * end in SetBalance, which changes the record inside the save service's callback and shows the
 * same number it stores. Sums are done in 64 bits and clamped before they are narrowed to int.
 */
#include "game/ScoreLogic/MoneyService.h"

#include "engine/core/Log.h"
#include "game/Infrastructure/GamePlayerData.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/ISaveDataService.h"
#include "game/ScoreLogic/MoneyView.h"
#include "game/ScoreLogic/ScoreController.h"

#include <algorithm>
#include <limits>

namespace game::ScoreLogic {

MoneyService::MoneyService(ScoreController& scoreController,
                           game::Infrastructure::ISaveDataService& saveDataService,
                           game::Infrastructure::ISaveDataContainer& saveDataContainer, MoneyView* moneyView)
    : _scoreController(scoreController), _saveDataService(saveDataService),
      _saveDataContainer(saveDataContainer), _moneyView(moneyView) {}

// For example, doubling 2,000,000,000 gives 4,000,000,000, which comes back as 2,147,483,647.
int MoneyService::Clamp(int64_t value) {
    return int(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Reads as 0 while the container has no record.
int MoneyService::CurrentValue() const {
    const auto* data = _saveDataContainer.GamePlayerData();
    return data ? data->Money : 0;
}

// Takes a signed change, not a new balance: 100 in the record and a change of -30 store 70.
void MoneyService::SetBalance(int64_t change) {
    _saveDataService.PreSaveGameData([this, change](game::Infrastructure::GamePlayerData& data) {
        int balance = Clamp(int64_t(data.Money) + change);
        if (MoneyView* view = _moneyView.Get())
            view->SetMoneyAmount(balance);
        data.Money = balance;
    });
}

void MoneyService::DepositMoney(int depositMoney) {
    int doubled = Clamp(2 * int64_t(depositMoney));
    engine::log::Info("Deposit money {0}", doubled);
    SetBalance(doubled);
}

void MoneyService::WithdrawMoney(int withdrawMoney) {
    // Widened before the minus sign, because negating the smallest int would overflow.
    SetBalance(-int64_t(withdrawMoney));
}

// Only shows the loaded balance; nothing is changed or saved.
void MoneyService::PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) {
    if (MoneyView* view = _moneyView.Get())
        view->SetMoneyAmount(gamePlayerData.Money);
}

void MoneyService::OnLevelFinish(const game::Levels::LevelFinishContext&) {
    for (const auto& data : _scoreController.ScoreDatas())
        if (data->IsPlayer) {
            // A score of 150 adds 300 to the balance. The return stops at the first player record,
            // so the reward is paid once per call.
            DepositMoney(data->Score.Value());
            return;
        }
    engine::log::Info("Player score data not found!");
}

} // namespace game::ScoreLogic
