/*
 * Plays the part of an ad network with timers and one card. Initialize starts a load for each
 * placement, a finished load marks the placement ready, and ShowRewarded spends that mark and
 * starts the next load when the card closes. Callers get their result through onClosed, whether or
 * not an ad was shown.
 */
#include "game/Integrations/TestAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/rx/FrameScheduler.h"
#include "game/Integrations/AdsPlacements.h"
#include "game/Integrations/TestAdCard.h"

namespace game::Integrations {

TestAdNetwork::TestAdNetwork(engine::rx::FrameScheduler& scheduler, TestAdCard* card)
    : _scheduler(scheduler), _card(card) {}

// The pending timers capture this, so they are cancelled before the members they write to go away.
TestAdNetwork::~TestAdNetwork() {
    _timers.Dispose();
}

TestAdCard* TestAdNetwork::Card() const {
    return _card.Get();
}

void TestAdNetwork::Initialize(std::function<void(bool)> onInitialized) {
    _timers.Add(_scheduler.Timer(InitSeconds, [this, onInitialized = std::move(onInitialized)] {
        for (const char* placement : AdsPlacements::All)
            Load(placement);
        if (onInitialized)
            onInitialized(true);
    }));
}

void TestAdNetwork::Load(const std::string& placement) {
    _timers.Add(_scheduler.Timer(LoadSeconds, [this, placement] { _ready[placement] = true; }));
}

bool TestAdNetwork::IsRewardedReady(const std::string& placement) const {
    auto it = _ready.find(placement);
    return it != _ready.end() && it->second;
}

void TestAdNetwork::ShowRewarded(const std::string& placement, std::function<void(bool)> onClosed) {
    TestAdCard* card = _card.Get();
    if (!IsRewardedReady(placement) || !card || card->IsShowing()) {
        engine::log::Info("Test ad: no ad loaded for {0}", placement);
        if (onClosed)
            onClosed(false);
        return;
    }
    // Spent before the card opens, so the placement reads as not ready while its ad is up; put
    // back below if Present refuses.
    _ready[placement] = false;
    // The card can outlive the network and still report a close. The weak pointer then skips the
    // reload, which needs this, while the caller still gets its result.
    std::weak_ptr<bool> alive = _alive;
    bool shown = card->Present(placement, WatchSeconds, [this, alive, placement, onClosed](bool earned) {
        if (!alive.expired())
            Load(placement); // the next ad of this placement
        if (onClosed)
            onClosed(earned);
    });
    if (!shown) {
        _ready[placement] = true;
        if (onClosed)
            onClosed(false);
    }
}

} // namespace game::Integrations
