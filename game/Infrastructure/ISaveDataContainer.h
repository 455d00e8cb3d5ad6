#pragma once
#include "game/Infrastructure/GamePlayerData.h"

namespace game::Infrastructure {

// Read access to the record in memory.
class ISaveDataContainer {
public:
    virtual ~ISaveDataContainer() = default;
    // nullptr until the record has been loaded; afterwards the same object for the whole run
    virtual const Infrastructure::GamePlayerData* GamePlayerData() const = 0;
};

} // namespace game::Infrastructure
