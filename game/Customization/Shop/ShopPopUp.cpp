/*
 * Connects the shop screen to the tabs, the camera and the main menu. Start makes the
 * subscriptions that last as long as the pop-up; Show opens on the bodies tab and sets what the
 * close button does. The services are optional, so each use tests its pointer.
 */
#include "game/Customization/Shop/ShopPopUp.h"

#include "engine/di/Scope.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "game/Customization/Services/SkinApplyService.h"
#include "game/Customization/Shop/ShopView.h"
#include "game/UI/CameraPlacementService.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/PopUpService.h"

namespace game::Customization {

void ShopPopUp::SetParts(ShopView* shopView, game::UI::DefaultReactiveButton* skinsButton,
                         game::UI::DefaultReactiveButton* trailsButton) {
    _shopView = shopView;
    _skinsButton = skinsButton;
    _trailsButton = trailsButton;
}

void ShopPopUp::Inject(engine::di::Resolver& resolver) {
    _cameraPlacementService = resolver.TryResolve<game::UI::CameraPlacementService>();
    _popUpService = resolver.TryResolve<game::UI::PopUpService>();
    _skinApplyService = resolver.TryResolve<SkinApplyService>();
}

void ShopPopUp::Start() {
    if (_skinApplyService)
        _subscriptions.Add(_skinApplyService->WheelsApplied().Subscribe([this](int) {
            // The close button is off from the moment wheels are applied until the scheduler runs
            // the zero-delay timer. Disposing the previous timer first means that several changes
            // in a row leave just one pending Enable.
            if (auto* close = ProceedButton())
                close->Disable();
            _subscribe.Dispose();
            if (auto* scheduler = GetWorld().Systems().Get<engine::rx::FrameScheduler>())
                _subscribe = scheduler->Timer(0, [this] {
                    if (auto* close = ProceedButton())
                        close->Enable();
                });
        }));
    if (auto* skins = _skinsButton.Get())
        _subscriptions.Add(skins->Clicked().Subscribe([this] {
            if (auto* view = _shopView.Get())
                view->ShowSkins();
            if (_cameraPlacementService)
                _cameraPlacementService->ShowSkinsCameraView();
        }));
    if (auto* wheels = _trailsButton.Get())
        _subscriptions.Add(wheels->Clicked().Subscribe([this] {
            if (auto* view = _shopView.Get())
                view->ShowWheels();
            if (_cameraPlacementService)
                _cameraPlacementService->ShowTrailsCameraView();
        }));
    // the menu's shop button opens the shop
    game::UI::MainMenuUIPopUp* menu = nullptr;
    // Without a menu pop-up the shop gets no opening button here, but Show can still be called
    // directly.
    if (_popUpService && _popUpService->TryGetPopUp(menu) && menu) {
        menu->SetShopAvailable(true);
        // The handler keeps the plain menu pointer, so the menu must live as long as this
        // subscription. The menu is hidden before the shop is shown.
        if (auto* button = menu->ShopButton())
            _subscriptions.Add(button->Clicked().Subscribe([this, menu] {
                menu->Hide();
                Show();
            }));
    }
}

// Every opening starts on the bodies tab with the matching camera view, whichever tab was open
// before.
void ShopPopUp::Show() {
    _open = true;
    if (auto* view = _shopView.Get())
        view->ShowSkins();
    if (_cameraPlacementService)
        _cameraPlacementService->ShowSkinsCameraView();
    // Closing reverses the opening: the shop hides, the menu returns and the camera goes back to
    // the menu view. The menu is looked up at the click, not kept from Start.
    OnSucceedButtonClicked([this] {
        Hide();
        game::UI::MainMenuUIPopUp* menu = nullptr;
        if (_popUpService && _popUpService->TryGetPopUp(menu) && menu)
            menu->Show();
        if (_cameraPlacementService)
            _cameraPlacementService->ShowMenuCameraView();
    });
    EnableSmooth();
}

// Only puts the shop away. The menu and its camera view come back through the close button's
// handler, so code that calls Hide directly must restore them itself.
void ShopPopUp::Hide() {
    _open = false;
    DisableSmooth();
    if (auto* view = _shopView.Get())
        view->OnHide();
}

void ShopPopUp::OnDestroy() {
    // The handlers and the timer capture this, so they are dropped before the base class tears
    // down.
    _subscriptions.Clear();
    _subscribe.Dispose();
    PopUp::OnDestroy();
}

} // namespace game::Customization
