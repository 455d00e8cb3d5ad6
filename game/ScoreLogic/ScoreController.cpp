/*
 * Keeps the points of a stage's cars and turns the final ranking into money. Preparation fills two
 * lists: the records of the cars taking part and the IDs of those still in play. A fall or a
 * despawn shortens the ID list and then pays the cars left on it, while ranking reads the record
 * list, so a car that dropped out still gets a place. The finish writes the rewards into the same
 * Score values that held the points.
 */
#include "game/ScoreLogic/ScoreController.h"

#include "engine/core/Log.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Levels/LevelFinishContext.h"
#include "game/Levels/PlayerFallTrackService.h"
#include "game/PlayerLogic/Player.h"

#include <algorithm>

namespace game::ScoreLogic {

// Clamps the place at both ends before indexing: place 0 becomes 1 and earns 200, place 8 becomes
// 6 and earns 50.
int ScoreController::RewardForPlace(int place) {
    if (place < 1)
        place = 1;
    return RewardsPerPlace[size_t(std::min<int>(place, int(RewardsPerPlace.size()))) - 1];
}

ScoreController::ScoreController(game::Bots::BotsSpawnService& botsSpawnService,
                                 game::PlayerLogic::Player& player,
                                 game::Levels::PlayerFallTrackService& playerFallTrackService)
    : _botsSpawnService(botsSpawnService), _player(player), _playerFallTrackService(playerFallTrackService) {}

void ScoreController::Initialize() {
    _subscriptions.Add(_playerFallTrackService.Fall.Subscribe([this] { OnPlayerFell(); }));
    _subscriptions.Add(
        _botsSpawnService.DeSpawned.Subscribe([this](game::Bots::Bot* bot) { OnBotDespawned(bot); }));
}

// Takes the bots spawned at this moment, so they must exist before the call; a bot spawned later
// is in neither list until the next preparation.
void ScoreController::OnLevelPrepared(const game::Infrastructure::LevelData&) {
    _alivePlayers.clear();
    _allPlayersScoreDatas.clear();
    ScoreData* player = _player.ScoreData();
    if (player)
        player->Score.SetValue(0);
    for (game::Bots::Bot* bot : _botsSpawnService.SpawnedBots()) {
        if (!bot->SharedScoreData())
            continue; // a bot made without its scope has no record
        _allPlayersScoreDatas.push_back(bot->SharedScoreData());
        _alivePlayers.push_back(bot->SharedScoreData()->ID);
    }
    if (player) { // the player's record lives with the car: shared without ownership
        // An empty owner makes a pointer that counts no references: it neither deletes the record
        // nor keeps it alive.
        _allPlayersScoreDatas.push_back(std::shared_ptr<ScoreData>(std::shared_ptr<ScoreData>(), player));
        _alivePlayers.push_back(player->ID);
    }
    _pickedUpMoneyCount = 0;
}

void ScoreController::Remove(int id) {
    auto it = std::find(_alivePlayers.begin(), _alivePlayers.end(), id);
    if (it != _alivePlayers.end())
        _alivePlayers.erase(it);
}

void ScoreController::OnPlayerFell() {
    Remove(PlayerId);
    RewardAlivePlayers();
}

// The car is removed before the points are given, so it gains none for its own exit.
void ScoreController::OnBotDespawned(game::Bots::Bot* bot) {
    if (bot && bot->ScoreData())
        Remove(bot->ScoreData()->ID);
    RewardAlivePlayers();
}

void ScoreController::RewardAlivePlayers() {
    for (int id : _alivePlayers) {
        auto it = std::find_if(_allPlayersScoreDatas.begin(), _allPlayersScoreDatas.end(),
                               [id](const auto& data) { return data->ID == id; });
        if (it != _allPlayersScoreDatas.end())
            (*it)->Score.SetValue((*it)->Score.Value() + SurvivalPoints);
    }
}

std::vector<std::shared_ptr<ScoreData>> ScoreController::ScoreDatas() const {
    auto sorted = _allPlayersScoreDatas;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->Score.Value() > b->Score.Value(); });
    return sorted;
}

ScoreData* ScoreController::PlayerScoreData() const {
    for (const auto& data : ScoreDatas())
        if (data->IsPlayer)
            return data.get();
    return nullptr;
}

void ScoreController::OnLevelFinish(const game::Levels::LevelFinishContext& context) {
    // The ranking is a copy made before any score changes, so the new values cannot move a car:
    // 15, 10 and 10 points become 200, 100 and 100.
    auto sorted = ScoreDatas();
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i]->Score.SetValue(RewardForPlace(int(i) + 1));
    engine::log::Info("Level: {0}, SubLevel: {1} {2}", context.LevelData.Id, context.LevelData.SubLevelId,
                      context.IsSuccess ? "is <color=green>finished</color>"
                                        : "is <color=red>not finished</color>");
}

} // namespace game::ScoreLogic
