#pragma once
// The game's one boundary to an ad network. Callers ask whether a rewarded ad is ready for a placement
// (AdsPlacements), ask for it to be shown, and pass an action that runs only when it was watched to the
// end:
//
//   auto* ads = game::Integrations::AdsService::Instance();
//   if (ads && ads->IsRewardedReady(AdsPlacements::REWARDED_GET_ROULETTE))
//       ads->ShowAd(AdShowType::Rewarded, AdsPlacements::REWARDED_GET_ROULETTE, [] { /* pay */ });
//
// Initialisation starts with the player data: with the network reachable, the network's first report or
// a 7-s timer completes it; without, it completes at once ("No internet, init false"). Success or failure
// changes nothing else: readiness is asked per request. A rewarded ad closed early runs nothing and pays
// nothing; RewardReceived (the analytics ad event) comes before the watched action, AnyAdEndedWatching
// after both.
#include "engine/di/Lifecycle.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Subject.h"
#include "game/Infrastructure/IPlayerDataInitializeListener.h"
#include "game/Integrations/AdShowType.h"
#include "game/Integrations/IAdNetwork.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::platform {
class Reachability;
}
namespace engine::rx {
class FrameScheduler;
}

namespace game::Integrations {

class AdsService : public game::Infrastructure::IPlayerDataInitializeListener,
                   public engine::di::IDisposable {
public:
    static constexpr double InitializationTimeout = 7; // s the network has to report

    AdsService(std::unique_ptr<IAdNetwork> network, const engine::platform::Reachability& reachability,
               engine::rx::FrameScheduler& scheduler);
    ~AdsService() override;
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;

    // The first service made (and still alive); a later one logs and leaves it.
    static AdsService* Instance();

    bool IsInitialized() const { return _isInitialized; }
    engine::rx::Subject<void> Initialized;
    engine::rx::Subject<AdShowType> AnyAdStartedWatching;
    engine::rx::Subject<AdShowType> AnyAdEndedWatching;
    // A rewarded ad watched to its end, with its placement: the ad event for analytics.
    engine::rx::Subject<std::string> RewardReceived;

    // Logs "Is rewarded ready {0}" with the answer on every call.
    bool IsRewardedReady(const std::string& placement);
    void ShowAd(AdShowType adShowType, const std::string& placement, std::function<void()> onWatched);

    void PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) override;
    void Dispose() override;

    IAdNetwork& Network() { return *_network; }

private:
    void CompleteInitialization();

    std::unique_ptr<IAdNetwork> _network;
    const engine::platform::Reachability& _reachability;
    engine::rx::FrameScheduler& _scheduler;
    bool _isInitialized = false;
    bool _initializationStarted = false;
    engine::rx::Disposable _initializationTimer;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true); // expires with the service
};

} // namespace game::Integrations
