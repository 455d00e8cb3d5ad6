/*
 * Offers a load of missiles, free while the day's free loads last and otherwise for a rewarded ad.
 * Show sets the get button by what is available at that moment, and OnGetButtonClicked checks
 * again before acting. Both ways end in LoadMissiles, and the end of the level unloads the
 * missiles again.
 */
#include "game/UI/MissileRewardPopUp.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "game/Infrastructure/GamePlayerData.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Integrations/AdsPlacements.h"
#include "game/Integrations/AdsService.h"
#include "game/PlayerLogic/PlayerMissileLauncherController.h"
#include "game/UI/MissileGetRewardButton.h"

namespace game::UI {

namespace {

// A missing ads service counts as not ready, so a true result also means that Instance() is not
// null.
bool RewardedReady() {
    auto* ads = game::Integrations::AdsService::Instance();
    return ads && ads->IsRewardedReady(game::Integrations::AdsPlacements::REWARDED_GET_MISSILES);
}

} // namespace

void MissileRewardPopUp::Inject(engine::di::Resolver& resolver) {
    Init(resolver.TryResolve<game::PlayerLogic::PlayerMissileLauncherController>(),
         resolver.TryResolve<game::Infrastructure::ISaveDataContainer>());
}

void MissileRewardPopUp::Start() {
    OnSucceedButtonClicked([this] { Hide(); });
    if (auto* get = _getButton.Get())
        _getClicks = get->Clicked().Subscribe([this] { OnGetButtonClicked(); });
}

void MissileRewardPopUp::OnDestroy() {
    _getClicks.Dispose();
    PopUp::OnDestroy();
}

// Without a container or data there are no free loads, which leaves only the ad.
int MissileRewardPopUp::FreeMissilesToday() const {
    const auto* data = _saveDataContainer ? _saveDataContainer->GamePlayerData() : nullptr;
    return data ? data->FreeMissilesSaveData.FreeMissilesToday : 0;
}

void MissileRewardPopUp::Show() {
    const int free = FreeMissilesToday();
    if (auto* get = _getButton.Get()) {
        // a free load needs no ad: the readiness is asked only when it would be used
        if (free > 0 || RewardedReady())
            get->Enable();
        else
            get->Disable();
        get->SetState(free > 0);
    }
    EnableSmooth();
}

void MissileRewardPopUp::Hide() {
    DisableSmooth();
}

void MissileRewardPopUp::OnGetButtonClicked() {
    Hide();
    const int free = FreeMissilesToday();
    engine::log::Info("Get rockets button, free missile today is {0}", free);
    if (free >= 1) {
        LoadMissiles();
        return;
    }
    if (RewardedReady()) {
        // The ad may outlast the panel, so the callback holds a handle and does nothing if the
        // panel is gone.
        engine::scene::Handle<MissileRewardPopUp> self(this);
        game::Integrations::AdsService::Instance()->ShowAd(
            game::Integrations::AdShowType::Rewarded,
            game::Integrations::AdsPlacements::REWARDED_GET_MISSILES, [self] {
                if (MissileRewardPopUp* panel = self.Get())
                    panel->LoadMissiles();
            });
        return;
    }
    // The ad was ready at Show but no longer is; the next Show decides afresh.
    if (auto* get = _getButton.Get())
        get->Disable();
}

void MissileRewardPopUp::LoadMissiles() {
    // Fires for free loads as well as watched ads, and before the missiles are loaded.
    _rewardedWatched.OnNext();
    if (_playerMissileLauncherController)
        _playerMissileLauncherController->LoadPlayerMissiles();
}

void MissileRewardPopUp::OnLevelFinish(const game::Levels::LevelFinishContext&) {
    if (_playerMissileLauncherController)
        _playerMissileLauncherController->UnloadMissiles();
}

} // namespace game::UI
