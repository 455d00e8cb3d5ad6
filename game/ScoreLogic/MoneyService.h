#pragma once
// The player's money: GamePlayerData.Money of the loaded record, written only here. Every deposit is
// doubled ("Deposit money {0}" with the doubled amount); the stage's reward is deposited at the finish
// (the player's score, which the score controller has made the place reward by then). A withdrawal is
// not checked: the shop compares CurrentValue with the price first.
//
// The balance is a 32-bit signed number: a deposit that would carry it past the largest value stops at
// that value (a wrapped balance would be corrupted data), the doubling included; a withdrawal stops at
// the smallest.
#include "engine/scene/Handle.h"
#include "game/Infrastructure/IPlayerDataInitializeListener.h"
#include "game/Levels/ILevelFinishedListener.h"

#include <cstdint>

namespace game::Infrastructure {
class ISaveDataContainer;
class ISaveDataService;
} // namespace game::Infrastructure

namespace game::ScoreLogic {

class MoneyView;
class ScoreController;

class MoneyService : public game::Infrastructure::IPlayerDataInitializeListener,
                     public game::Levels::ILevelFinishedListener {
public:
    // `moneyView` may be nullptr (a scene without the label).
    MoneyService(ScoreController& scoreController, game::Infrastructure::ISaveDataService& saveDataService,
                 game::Infrastructure::ISaveDataContainer& saveDataContainer, MoneyView* moneyView);

    int CurrentValue() const;
    void DepositMoney(int depositMoney);
    void WithdrawMoney(int withdrawMoney);

    void PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) override;
    void OnLevelFinish(const game::Levels::LevelFinishContext& levelFinishContext) override;

    static int Clamp(int64_t value);

private:
    void SetBalance(int64_t change);

    ScoreController& _scoreController;
    game::Infrastructure::ISaveDataService& _saveDataService;
    game::Infrastructure::ISaveDataContainer& _saveDataContainer;
    engine::scene::Handle<MoneyView> _moneyView; // a scene object: the service may outlast it
};

} // namespace game::ScoreLogic
