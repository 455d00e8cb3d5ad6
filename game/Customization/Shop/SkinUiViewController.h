#pragma once
// The shop's controller. Once the ads facade has initialised it builds one card per catalogue item on the
// pages of the two tabs (six a page), unlocks the VIP items the player does not own yet (each announced
// once on CustomUnlocked), and puts the saved body and wheel kind on the car (the first application).
// A tapped card previews its item on the car; an owned item becomes the saved choice at once, one not
// owned stays a preview until the buy button buys it (through the money service; "Not enough money" when
// short). Switching tabs or closing the shop puts the saved choice back. The second button shows a
// rewarded ad and pays SkinWatchRewardAmount (doubled, as every deposit) when it was watched to the end;
// it hides then and comes back when a readiness poll every 2 s finds an ad ready.
#include "engine/di/IInjectable.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Core/CustomizationUnlockContext.h"
#include "game/Infrastructure/IPlayerDataInitializeListener.h"
#include "game/UI/DefaultTextReactiveButton.h"

#include <functional>

#include <vector>

namespace game::Core {
class GameSettings;
}
namespace game::Infrastructure {
class ISaveDataContainer;
class ISaveDataService;
} // namespace game::Infrastructure
namespace game::ScoreLogic {
class MoneyService;
}

namespace game::Customization {

class ContainerMover;
class SkinApplyService;
class SkinIcons;
class SkinUI;
class SkinsContainer;

class SkinUiViewController : public engine::scene::Component,
                             public engine::di::IInjectable,
                             public game::Infrastructure::IPlayerDataInitializeListener {
public:
    static constexpr int CardsPerPage = 6;
    static constexpr double AdReadyPollSeconds = 2;

    struct Parts {
        game::UI::DefaultTextReactiveButton* mainBuyButton = nullptr;
        game::UI::DefaultTextReactiveButton* additionalBuyButton = nullptr;
        ContainerMover* skinsContainerMover = nullptr;
        ContainerMover* wheelsContainerMover = nullptr;
        game::UI::DefaultReactiveButton* moveLeftButton = nullptr;
        game::UI::DefaultReactiveButton* moveRightButton = nullptr;
        // builds one card under `parent` (the card template)
        std::function<SkinUI&(engine::scene::Transform& parent)> makeCard;
    };
    struct Services {
        const game::Infrastructure::ISaveDataContainer* saveDataContainer = nullptr;
        game::Infrastructure::ISaveDataService* saveDataService = nullptr;
        SkinApplyService* skinApplyService = nullptr;
        game::ScoreLogic::MoneyService* moneyService = nullptr;
        const game::Core::GameSettings* gameSettings = nullptr;
        const SkinsContainer* skinsContainer = nullptr;
        const SkinIcons* skinIcons = nullptr; // the cards' pictures; none in a headless run
    };
    void SetParts(Parts parts);
    void Init(const Services& services);
    void Inject(engine::di::Resolver& resolver) override;

    void PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) override;
    void ShowShopMenu(bool isWheels);
    void OnHide();
    void SelectAndPreviewSkin(int id, bool isWheels);
    void UnlockSkin(int id, bool isWheels);
    void Purchase();
    void WatchForMoney();

    engine::rx::Subject<game::Core::CustomizationUnlockContext>& CustomUnlocked() { return _customUnlocked; }
    const std::vector<engine::scene::Handle<SkinUI>>& SkinUis() const { return _skinUis; }
    const std::vector<engine::scene::Handle<SkinUI>>& WheelUis() const { return _wheelUis; }
    int SelectedSkinId() const { return _selectedSkinId; }
    int SelectedWheelId() const { return _selectedWheelId; }
    bool IsWheelsMenuOpened() const { return _isWheelsMenuOpened; }
    bool IsBuilt() const { return _built; }
    ContainerMover* Mover(bool isWheels) const;

    void OnDestroy() override;

private:
    void BuildAll();
    void BuildTab(bool isWheels);
    void Select(int id, bool isWheels);
    void SetSelectedSkins();
    void UpdateBuyButtonsActiveState();
    void StartAdReadyPoll();
    bool IsOwned(int id, bool isWheels) const;
    int Price(int id, bool isWheels) const;
    void SaveCurrent(int id, bool isWheels);

    Parts _parts; // the card maker is read later; the pieces are read through the handles below
    Services _s;  // services of the scene and project scopes, disposed only after the scene's objects
    engine::scene::Handle<ContainerMover> _skinsMover, _wheelsMover;
    engine::scene::Handle<game::UI::DefaultTextReactiveButton> _mainBuyButton, _additionalBuyButton;
    engine::scene::Handle<game::UI::DefaultReactiveButton> _moveLeftButton, _moveRightButton;
    std::vector<engine::scene::Handle<SkinUI>> _skinUis, _wheelUis;
    int _selectedSkinId = 0;
    int _selectedWheelId = 0;
    bool _isWheelsMenuOpened = false;
    bool _built = false;
    engine::rx::Subject<game::Core::CustomizationUnlockContext> _customUnlocked;
    engine::rx::CompositeDisposable _subscriptions;
    engine::rx::Disposable _adInitialized;
    engine::rx::Disposable _additionalRewardedButtonDisposable;
};

} // namespace game::Customization
