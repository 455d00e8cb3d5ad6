#pragma once
// The free missile loads: up to 2, renewed to 2 once 2 whole days have passed since the last renewal
// (checked every 5 s), one used by every load taken through the missile panel, the number left shown on
// the main menu's missile button. Set up with the player data, once the ads facade is initialised.
#include "engine/rx/CompositeDisposable.h"
#include "game/Infrastructure/IPlayerDataInitializeListener.h"

#include <cstdint>
#include <functional>

namespace engine::rx {
class FrameScheduler;
}
namespace game::Infrastructure {
class ISaveDataContainer;
class ISaveDataService;
} // namespace game::Infrastructure

namespace game::UI {

class PopUpService;

class MissilesBoosterTrackService : public game::Infrastructure::IPlayerDataInitializeListener {
public:
    static constexpr int FreeLoads = 2;
    static constexpr int RenewalDays = 2;
    static constexpr double CheckSeconds = 5;

    // `now` gives the local wall clock as LocalDateTime holds it (injectable for tests; empty: the machine's)
    MissilesBoosterTrackService(PopUpService& popUpService,
                                game::Infrastructure::ISaveDataContainer& saveDataContainer,
                                game::Infrastructure::ISaveDataService& saveDataService,
                                engine::rx::FrameScheduler& scheduler, std::function<int64_t()> now = {});
    MissilesBoosterTrackService(const MissilesBoosterTrackService&) = delete;
    MissilesBoosterTrackService& operator=(const MissilesBoosterTrackService&) = delete;

    void PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) override;

private:
    void SetUp();
    void CheckRenewal();
    void OnRewardedWatched();
    void ShowOnMenu(int amount);

    PopUpService& _popUpService;
    game::Infrastructure::ISaveDataContainer& _saveDataContainer;
    game::Infrastructure::ISaveDataService& _saveDataService;
    engine::rx::FrameScheduler& _scheduler;
    std::function<int64_t()> _now;
    bool _setUp = false;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game::UI
