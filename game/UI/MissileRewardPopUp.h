#pragma once
// The missile panel, opened from the main menu's missile button: a get button and a close button. Get
// loads the player's missiles for the next level -- free while free loads are left, else after a rewarded
// ad -- and RewardedWatched tells the free-load bookkeeping that a load was taken. The relayed level
// finish unloads them again, won or lost, so a load lasts one level.
#include "engine/di/IInjectable.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Handle.h"
#include "game/Levels/ILevelFinishedListener.h"
#include "game/UI/MissileGetRewardButton.h"
#include "game/UI/PopUp.h"

namespace game::Infrastructure {
class ISaveDataContainer;
}
namespace game::PlayerLogic {
class PlayerMissileLauncherController;
}

namespace game::UI {

class MissileRewardPopUp : public PopUp,
                           public game::Levels::ILevelFinishedListener,
                           public engine::di::IInjectable {
public:
    // scene data
    void SetGetButton(MissileGetRewardButton* button) { _getButton = button; }
    MissileGetRewardButton* GetButton() const { return _getButton.Get(); }

    void Init(game::PlayerLogic::PlayerMissileLauncherController* playerMissileLauncherController,
              const game::Infrastructure::ISaveDataContainer* saveDataContainer) {
        _playerMissileLauncherController = playerMissileLauncherController;
        _saveDataContainer = saveDataContainer;
    }
    void Inject(engine::di::Resolver& resolver) override;

    engine::rx::Subject<void>& RewardedWatched() { return _rewardedWatched; }

    void Show() override;
    void Hide() override;
    void OnLevelFinish(const game::Levels::LevelFinishContext& levelFinishContext) override;

    void Start() override;
    void OnDestroy() override;

private:
    int FreeMissilesToday() const;
    void OnGetButtonClicked();
    void LoadMissiles();

    engine::scene::Handle<MissileGetRewardButton> _getButton;
    // services of the scene and project scopes, disposed only after the scene's objects
    game::PlayerLogic::PlayerMissileLauncherController* _playerMissileLauncherController = nullptr;
    const game::Infrastructure::ISaveDataContainer* _saveDataContainer = nullptr;
    engine::rx::Subject<void> _rewardedWatched;
    engine::rx::Disposable _getClicks;
};

} // namespace game::UI
