#pragma once
// The stage's scores. At the preparation it takes the records of the spawned bots (in spawn order) and
// the player's last; every time a car drops out (a bot despawned, the player fell) each car still in play
// gains SurvivalPoints; at the finish each car's score is replaced by the money reward of its place
// (ScoreDatas: by score, ties in that order, so a bot ranks before the player on equal points).
//
// Places past the table's last (the G key can make more than six cars) earn the last place's reward.
// Drop-outs reported after the finish (bots cleared for the next stage) still add points to the cars
// still listed in play, until the next preparation resets the lists: the board reorders live.
//
// It also counts the money pick-ups the player collects in the stage (AddPickedMoney).
#include "engine/di/Lifecycle.h"
#include "engine/rx/CompositeDisposable.h"
#include "game/Core/ScoreData.h"
#include "game/Levels/ILevelFinishedListener.h"
#include "game/Levels/ILevelPreparedListener.h"
#include "game/Levels/IPickedMoneyListener.h"

#include <array>
#include <memory>
#include <vector>

namespace game::Bots {
class Bot;
class BotsSpawnService;
} // namespace game::Bots
namespace game::Levels {
class PlayerFallTrackService;
}
namespace game::PlayerLogic {
class Player;
}

namespace game::ScoreLogic {

using game::Core::ScoreData;

class ScoreController : public engine::di::IInitializable,
                        public game::Levels::ILevelPreparedListener,
                        public game::Levels::ILevelFinishedListener,
                        public game::Levels::IPickedMoneyListener {
public:
    static constexpr int SurvivalPoints = 5;
    static constexpr int PlayerId = 1;
    // The money reward of places 1 to 6.
    static constexpr std::array<int, 6> RewardsPerPlace{200, 100, 100, 50, 50, 50};
    // The reward of a place from 1 on; places past the table earn the table's last reward.
    static int RewardForPlace(int place);

    ScoreController(game::Bots::BotsSpawnService& botsSpawnService, game::PlayerLogic::Player& player,
                    game::Levels::PlayerFallTrackService& playerFallTrackService);
    ScoreController(const ScoreController&) = delete;
    ScoreController& operator=(const ScoreController&) = delete;

    void Initialize() override;
    void OnLevelPrepared(const game::Infrastructure::LevelData& levelData) override;
    void OnLevelFinish(const game::Levels::LevelFinishContext& levelFinishContext) override;

    // A fresh list of the stage's records by score, highest first; equal scores keep their order.
    std::vector<std::shared_ptr<ScoreData>> ScoreDatas() const;
    // The player's record among them (nullptr before the first preparation).
    ScoreData* PlayerScoreData() const;
    int PickedUpMoneyCount() const { return _pickedUpMoneyCount; }
    void AddPickedMoney() override { ++_pickedUpMoneyCount; }

private:
    void OnPlayerFell();
    void OnBotDespawned(game::Bots::Bot* bot);
    void RewardAlivePlayers();
    void Remove(int id);

    game::Bots::BotsSpawnService& _botsSpawnService;
    game::PlayerLogic::Player& _player;
    game::Levels::PlayerFallTrackService& _playerFallTrackService;
    std::vector<std::shared_ptr<ScoreData>> _allPlayersScoreDatas; // insertion order
    std::vector<int> _alivePlayers;
    int _pickedUpMoneyCount = 0;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game::ScoreLogic
