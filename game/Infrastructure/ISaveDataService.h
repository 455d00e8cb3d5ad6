#pragma once
#include "game/Infrastructure/GamePlayerData.h"

#include <functional>

namespace game::Infrastructure {

// The only way to change the record: the action edits it in memory; the store is written later, at the
// fixed save moments.
class ISaveDataService {
public:
    virtual ~ISaveDataService() = default;
    virtual void PreSaveGameData(const std::function<void(Infrastructure::GamePlayerData&)>& saveAction) = 0;
};

} // namespace game::Infrastructure
