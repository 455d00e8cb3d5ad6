#pragma once
// Builds the record of a first launch from the settings.
#include "game/Core/GameSettings.h"
#include "game/Infrastructure/GamePlayerData.h"

#include <functional>
#include <string>

namespace game::Infrastructure {

class PlayerDataInitializer {
public:
    // `localNow` gives the current local date and time as "yyyy-MM-ddTHH:mm:ss" (injectable for tests)
    explicit PlayerDataInitializer(const game::Core::GameSettings& gameSettings,
                                   std::function<std::string()> localNow = {});

    // A new record for a first launch. It is not written to the store here.
    GamePlayerData InitializeGameData() const;

    // The local wall clock as "yyyy-MM-ddTHH:mm:ss", whatever the locale.
    static std::string LocalNowText();

private:
    const game::Core::GameSettings& _gameSettings;
    std::function<std::string()> _localNow;
};

} // namespace game::Infrastructure
