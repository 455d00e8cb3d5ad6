#pragma once
#include "game/Infrastructure/GamePlayerData.h"

namespace game::Infrastructure {

// A scene service that needs the saved record at start; it receives it once, when the scene scope has
// been built. It keeps or reads the object and changes it only through PreSaveGameData.
class IPlayerDataInitializeListener {
public:
    virtual ~IPlayerDataInitializeListener() = default;
    virtual void PlayerDataInitialized(GamePlayerData& gamePlayerData) = 0;
};

} // namespace game::Infrastructure
