#pragma once
// One car's score record in a stage: the player's (ID 1, "Player") or a bot's (its Bot component's
// instance id and a name from the names list). Header-only so every area that makes or reads records
// can use it; the score logic (game/ScoreLogic) sits above the cars and reads them.
#include "engine/rx/ReactiveProperty.h"

#include <string>

namespace game::Core {

class ScoreData {
public:
    ScoreData(int id, std::string name, bool isPlayer) : ID(id), Name(std::move(name)), IsPlayer(isPlayer) {}
    ScoreData(const ScoreData&) = delete;
    ScoreData& operator=(const ScoreData&) = delete;

    int ID = 0;
    std::string Name;
    engine::rx::ReactiveProperty<int> Score{0};
    bool IsPlayer = false;
};

} // namespace game::Core
