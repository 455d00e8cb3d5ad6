/*
 * Turns a tab choice into three actions: the chosen tab's switcher gets true and the other false,
 * the controller is told which menu to show, and the player's missiles are hidden until OnHide
 * shows them again. SetParts and Inject supply the targets; one that is absent is skipped while
 * the rest still run.
 */
#include "game/Customization/Shop/ShopView.h"

#include "engine/di/Scope.h"
#include "game/Customization/Shop/SkinUiViewController.h"
#include "game/Missiles/MissileLauncher.h"
#include "game/PlayerLogic/Player.h"
#include "game/UI/ObjectsSwitcher.h"

namespace game::Customization {

void ShopView::SetParts(game::UI::ObjectsSwitcher* skinsSwitcher, game::UI::ObjectsSwitcher* trailsSwitcher,
                        SkinUiViewController* controller) {
    _skinsSwitcher = skinsSwitcher;
    _trailsSwitcher = trailsSwitcher;
    _controller = controller;
}

void ShopView::Inject(engine::di::Resolver& resolver) {
    _player = resolver.TryResolve<game::PlayerLogic::Player>();
}

// The launcher is asked for on each call, so a player without one at that moment is passed over.
void ShopView::SetMissilesVisible(bool visible) {
    if (_player)
        if (auto* launcher = _player->MissileLauncher())
            launcher->SetMissilesVisibilityState(visible);
}

void ShopView::ShowSkins() {
    if (auto* s = _skinsSwitcher.Get())
        s->Handle(true);
    if (auto* t = _trailsSwitcher.Get())
        t->Handle(false);
    if (auto* c = _controller.Get())
        c->ShowShopMenu(false);
    SetMissilesVisible(false);
}

void ShopView::ShowWheels() {
    if (auto* t = _trailsSwitcher.Get())
        t->Handle(true);
    if (auto* s = _skinsSwitcher.Get())
        s->Handle(false);
    if (auto* c = _controller.Get())
        c->ShowShopMenu(true);
    SetMissilesVisible(false);
}

void ShopView::OnHide() {
    if (auto* c = _controller.Get())
        c->OnHide();
    SetMissilesVisible(true);
}

} // namespace game::Customization
