/*
 * Funnels an ad network's callbacks into one initialisation flag and a few event streams.
 * PlayerDataInitialized() starts the network, and its report, the timer and the offline path meet
 * in CompleteInitialization(). ShowAd() forwards a request and turns the close report into events.
 * Callbacks given to the network hold a weak pointer to _alive, so a report that comes after the
 * service is gone returns before touching it.
 */
#include "game/Integrations/AdsService.h"

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "engine/rx/FrameScheduler.h"

namespace game::Integrations {

namespace {
AdsService* s_instance = nullptr;
}

AdsService::AdsService(std::unique_ptr<IAdNetwork> network,
                       const engine::platform::Reachability& reachability,
                       engine::rx::FrameScheduler& scheduler)
    : _network(std::move(network)), _reachability(reachability), _scheduler(scheduler) {
    if (s_instance)
        engine::log::Info("Ads service one more Instance!!");
    else
        s_instance = this;
}

AdsService::~AdsService() {
    Dispose();
    // a pointer to a service that is gone would be a crash for the next caller
    if (s_instance == this)
        s_instance = nullptr;
}

AdsService* AdsService::Instance() {
    return s_instance;
}

void AdsService::Dispose() {
    // The timer's callback holds a bare this without the _alive check, so it must be cancelled
    // before the service goes.
    _initializationTimer.Dispose();
}

void AdsService::PlayerDataInitialized(game::Infrastructure::GamePlayerData&) {
    engine::log::Info("AdsService Data init");
    if (!_initializationStarted) { // the network hears one initialisation; its first report counts
        _initializationStarted = true;
        std::weak_ptr<bool> alive = _alive;
        _network->Initialize([this, alive](bool success) {
            if (alive.expired())
                return;
            engine::log::Info("Ad network {0} initialised: {1}", _network->Name(), success ? "yes" : "no");
            CompleteInitialization();
        });
    }
    if (_reachability.IsReachable()) {
        _initializationTimer = _scheduler.Timer(InitializationTimeout, [this] { CompleteInitialization(); });
        return;
    }
    engine::log::Info("No internet, init false");
    CompleteInitialization();
}

// Only the first caller gets through, so Initialized fires once. A report after 2 s cancels the
// 7-s timer; one after 9 s finds the flag set and is merely logged.
void AdsService::CompleteInitialization() {
    if (_isInitialized)
        return;
    _isInitialized = true;
    _initializationTimer.Dispose();
    Initialized.OnNext();
}

bool AdsService::IsRewardedReady(const std::string& placement) {
    bool ready = _network->IsRewardedReady(placement);
    engine::log::Info("Is rewarded ready {0}", ready ? "True" : "False");
    return ready;
}

void AdsService::ShowAd(AdShowType adShowType, const std::string& placement,
                        std::function<void()> onWatched) {
    // Sent before the network answers, so a network that never reports leaves a start without an
    // end.
    AnyAdStartedWatching.OnNext(adShowType);
    std::weak_ptr<bool> alive = _alive;
    // The placement is captured by value, because the report can come after the caller's string is
    // gone.
    _network->ShowRewarded(
        placement, [this, alive, adShowType, placement, onWatched = std::move(onWatched)](bool earned) {
            if (alive.expired())
                return;
            if (earned) {
                RewardReceived.OnNext(placement);
                if (onWatched)
                    onWatched();
            }
            AnyAdEndedWatching.OnNext(adShowType);
        });
}

} // namespace game::Integrations
