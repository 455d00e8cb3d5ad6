/*
 * Keeps the count of free missile loads in the save and shows it on the menu. Once set up, two
 * events change the count: the panel's signal takes one off, and a repeating check puts it back to
 * full when enough days have gone by. Both write through the save service first and then pass the
 * new number to the menu button.
 */
#include "game/UI/MissilesBoosterTrackService.h"

#include "engine/core/Log.h"
#include "engine/rx/First.h"
#include "engine/rx/FrameScheduler.h"
#include "game/Infrastructure/GamePlayerData.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/ISaveDataService.h"
#include "game/Infrastructure/LocalDateTime.h"
#include "game/Integrations/AdsService.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/MissileBoosterDefaultReactiveButton.h"
#include "game/UI/MissileRewardPopUp.h"
#include "game/UI/PopUpService.h"

#include <algorithm>

namespace game::UI {

using game::Infrastructure::LocalDateTime;

MissilesBoosterTrackService::MissilesBoosterTrackService(
    PopUpService& popUpService, game::Infrastructure::ISaveDataContainer& saveDataContainer,
    game::Infrastructure::ISaveDataService& saveDataService, engine::rx::FrameScheduler& scheduler,
    std::function<int64_t()> now)
    : _popUpService(popUpService), _saveDataContainer(saveDataContainer), _saveDataService(saveDataService),
      _scheduler(scheduler), _now(now ? std::move(now) : &LocalDateTime::Now) {}

// Without an ads facade, or with one that is ready, set-up runs at once; otherwise it waits for
// the first Initialized signal. The data argument is not used, as SetUp reads the save container.
void MissilesBoosterTrackService::PlayerDataInitialized(game::Infrastructure::GamePlayerData&) {
    auto* ads = game::Integrations::AdsService::Instance();
    if (!ads || ads->IsInitialized()) {
        SetUp();
        return;
    }
    _subscriptions.Add(engine::rx::First(ads->Initialized, [this] { SetUp(); }));
}

// Runs once however often it is called: a second subscription to the panel would take two loads
// for each one used.
void MissilesBoosterTrackService::SetUp() {
    if (_setUp)
        return;
    _setUp = true;
    MissileRewardPopUp* panel = nullptr;
    if (_popUpService.TryGetPopUp(panel))
        _subscriptions.Add(panel->RewardedWatched().Subscribe([this] { OnRewardedWatched(); }));
    const auto* data = _saveDataContainer.GamePlayerData();
    ShowOnMenu(data ? data->FreeMissilesSaveData.FreeMissilesToday : 0);
    _subscriptions.Add(_scheduler.Interval(CheckSeconds, [this] { CheckRenewal(); }));
}

void MissilesBoosterTrackService::CheckRenewal() {
    const auto* data = _saveDataContainer.GamePlayerData();
    if (!data)
        return;
    auto last = LocalDateTime::Parse(data->FreeMissilesSaveData.LastFreeMissilesRenewal);
    if (!last) // the save's repair puts a readable time in its place at load
        return;
    const int64_t now = _now();
    // A result of 1 changes nothing, 2 or more renews.
    if (LocalDateTime::WholeDaysBetween(now, *last) < RenewalDays)
        return;
    // The count is set, not added to: 1 left becomes 2, not 3, and a long absence still gives a
    // single renewal, because the stored time moves to now.
    _saveDataService.PreSaveGameData([&](game::Infrastructure::GamePlayerData& d) {
        d.FreeMissilesSaveData.FreeMissilesToday = FreeLoads;
        d.FreeMissilesSaveData.LastFreeMissilesRenewal = LocalDateTime::Format(now);
    });
    engine::log::Info("Free missiles renewed to {0}", FreeLoads);
    ShowOnMenu(FreeLoads);
}

// Loads taken after an ad arrive here too, so the count is held at 0: 2, 1, 0, 0. The number is
// filled in by the callback and read right after, which relies on PreSaveGameData running it
// before returning.
void MissilesBoosterTrackService::OnRewardedWatched() {
    int left = 0;
    _saveDataService.PreSaveGameData([&](game::Infrastructure::GamePlayerData& d) {
        auto& free = d.FreeMissilesSaveData.FreeMissilesToday;
        free = std::max(0, free - 1);
        left = free;
    });
    engine::log::Info("Missile rewarded watched {0}", left);
    ShowOnMenu(left);
}

// Does nothing when there is no menu pop-up or its button is of another type.
void MissilesBoosterTrackService::ShowOnMenu(int amount) {
    MainMenuUIPopUp* menu = nullptr;
    if (!_popUpService.TryGetPopUp(menu))
        return;
    if (auto* button = dynamic_cast<MissileBoosterDefaultReactiveButton*>(menu->MissilesRewardButton()))
        button->SetAvailableMissiles(amount);
}

} // namespace game::UI
