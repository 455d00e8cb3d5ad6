/*
 * Fills a first-launch record from the settings, with fixed values for the skins, the free missile
 * loads and the win history; the renewal time comes from a replaceable clock function.
 */
#include "game/Infrastructure/PlayerDataInitializer.h"

#include "game/Infrastructure/LocalDateTime.h"

#include <fmt/format.h>

#include <ctime>

namespace game::Infrastructure {

// An empty localNow falls back to the machine's clock.
PlayerDataInitializer::PlayerDataInitializer(const game::Core::GameSettings& gameSettings,
                                             std::function<std::string()> localNow)
    : _gameSettings(gameSettings), _localNow(localNow ? std::move(localNow) : &LocalNowText) {}

GamePlayerData PlayerDataInitializer::InitializeGameData() const {
    GamePlayerData data;
    data.Money = _gameSettings.StartMoney;
    // Stored inverted: with the tutorial turned off, the record counts it as already shown.
    data.IsTutorialShown = !_gameSettings.WithTutorial;
    data.LevelData = LevelData{_gameSettings.StartLevelId(), _gameSettings.StartSubLevelId(), false, 0};
    data.SkinsSaveData = SkinsSaveData{0, 0, 0, 0, {0, 1}, {0, 1}};
    // nine wins and a loss: a starting win rate of 90 %
    data.DifficultySaveData.WinRate = 0;
    data.DifficultySaveData.SessionRecords = std::vector<bool>(9, true);
    // This makes ten entries, the only length the save's repair step leaves as it is.
    data.DifficultySaveData.SessionRecords.push_back(false);
    data.FreeMissilesSaveData = FreeMissilesSaveData{2, _localNow()};
    data.IsSoundOn = true;
    return data;
}

std::string PlayerDataInitializer::LocalNowText() {
    return LocalDateTime::Format(LocalDateTime::Now());
}

} // namespace game::Infrastructure
