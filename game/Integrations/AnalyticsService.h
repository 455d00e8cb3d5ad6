#pragma once
// Reports the player's progress to the analytics backend (IAnalyticsBackend: our local event log, or
// nothing with --analytics off):
//   level start     progression "start":    "Level_{Id}_{SubLevelId}", "{RawLevelId}"
//   level finish    progression "complete": the same two, "{whole seconds since the start}", score 1 won / 0
//   lost unlock          design "Unlock_Car" / "Unlock_Wheel" with the item's id as a float rewarded ad ad
//   "RewardReceived", "RewardedVideo", the ad network, the placement (from AdsService)
// The clock is injected (seconds): local wall time in a window, game time in headless runs. The start
// event comes when the countdown begins, so a stage's time includes the 1.5-s countdown. A lost stage is
// "complete" with score 0. Events are handed over and forgotten.
#include "engine/di/Lifecycle.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subject.h"
#include "game/Core/CustomizationUnlockContext.h"
#include "game/Integrations/IAnalyticsBackend.h"
#include "game/Levels/ILevelFinishedListener.h"
#include "game/Levels/ILevelStartListener.h"

#include <functional>
#include <memory>

namespace game::Infrastructure {
class ISaveDataContainer;
}

namespace game::Integrations {

class AdsService;

class AnalyticsService : public engine::di::IInitializable,
                         public game::Levels::ILevelStartListener,
                         public game::Levels::ILevelFinishedListener {
public:
    using Clock = std::function<double()>;

    AnalyticsService(const game::Infrastructure::ISaveDataContainer& saveDataContainer,
                     std::unique_ptr<IAnalyticsBackend> backend, Clock clock);
    ~AnalyticsService() override;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // The first service made (and still alive).
    static AnalyticsService* Instance();

    // Subscribes to the ads facade's watched rewarded ads (when there is one).
    void Initialize() override;
    void LevelStarted(const game::Infrastructure::LevelData& levelData) override;
    void OnLevelFinish(const game::Levels::LevelFinishContext& levelFinishContext) override;
    void OnCustomUnlocked(const game::Core::CustomizationUnlockContext& context);
    // The shop's unlock stream, for the rest of the run.
    void ListenToUnlocks(engine::rx::Subject<game::Core::CustomizationUnlockContext>& customUnlocked);

    IAnalyticsBackend& Backend() { return *_backend; }

private:
    void OnRewardReceived(const std::string& placement);

    const game::Infrastructure::ISaveDataContainer& _saveDataContainer;
    std::unique_ptr<IAnalyticsBackend> _backend;
    Clock _clock;
    double _levelStartedTime = 0;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game::Integrations
