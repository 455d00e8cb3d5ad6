#pragma once
// The shop pop-up. The menu's shop button opens it (the shop hooks itself onto the menu when it starts),
// always on the bodies tab with the bodies camera view; the tab buttons switch tabs and views; the close
// button hides it and shows the menu with the menu view. From every wheel change the close button is
// unusable until a 0-s timer has fired (the change settles first).
#include "engine/di/IInjectable.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Handle.h"
#include "game/Customization/Shop/ShopView.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/PopUp.h"

namespace game::UI {
class CameraPlacementService;
class PopUpService;
} // namespace game::UI

namespace game::Customization {

class SkinApplyService;

class ShopPopUp : public game::UI::PopUp, public engine::di::IInjectable {
public:
    void SetParts(ShopView* shopView, game::UI::DefaultReactiveButton* skinsButton,
                  game::UI::DefaultReactiveButton* trailsButton);
    void Inject(engine::di::Resolver& resolver) override;

    void Show() override;
    void Hide() override;
    bool IsOpen() const { return _open; }
    ShopView* View() const { return _shopView.Get(); }

    void Start() override;
    void OnDestroy() override;

private:
    engine::scene::Handle<ShopView> _shopView;
    engine::scene::Handle<game::UI::DefaultReactiveButton> _skinsButton, _trailsButton;
    // scene services, alive as long as the scene (and so this pop-up)
    game::UI::CameraPlacementService* _cameraPlacementService = nullptr;
    game::UI::PopUpService* _popUpService = nullptr;
    SkinApplyService* _skinApplyService = nullptr;
    engine::rx::Disposable _subscribe;
    engine::rx::CompositeDisposable _subscriptions;
    bool _open = false;
};

} // namespace game::Customization
