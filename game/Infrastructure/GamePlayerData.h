#pragma once
// Everything the game remembers between runs: one record, stored as one JSON text under "MAIN_SAVE".
// The field order here is the key order of the stored text (see SaveDataSerializer).
#include "game/Infrastructure/DifficultySaveData.h"
#include "game/Infrastructure/FreeMissilesSaveData.h"
#include "game/Infrastructure/LevelData.h"
#include "game/Infrastructure/SkinsSaveData.h"

namespace game::Infrastructure {

struct GamePlayerData {
    int Money = 5000;
    Infrastructure::DifficultySaveData DifficultySaveData;
    Infrastructure::SkinsSaveData SkinsSaveData;
    Infrastructure::FreeMissilesSaveData FreeMissilesSaveData;
    Infrastructure::LevelData LevelData;
    bool IsTutorialShown = false;
    bool IsSoundOn = true; // sound switch state at start; set only when a new record is made

    bool operator==(const GamePlayerData&) const = default;
};

} // namespace game::Infrastructure
