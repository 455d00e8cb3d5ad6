#pragma once
// The shop's tabs: which tab button shows as chosen, the controller's tab, and the player's loaded
// missiles hidden while the shop is open (they would hide the body on display).
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/UI/ObjectsSwitcher.h"

namespace game::PlayerLogic {
class Player;
}

namespace game::Customization {

class SkinUiViewController;

class ShopView : public engine::scene::Component, public engine::di::IInjectable {
public:
    void SetParts(game::UI::ObjectsSwitcher* skinsSwitcher, game::UI::ObjectsSwitcher* trailsSwitcher,
                  SkinUiViewController* controller);
    void Inject(engine::di::Resolver& resolver) override;

    void ShowSkins();
    void ShowWheels();
    void OnHide();

private:
    void SetMissilesVisible(bool visible);

    engine::scene::Handle<game::UI::ObjectsSwitcher> _skinsSwitcher, _trailsSwitcher;
    engine::scene::Handle<SkinUiViewController> _controller;
    game::PlayerLogic::Player* _player = nullptr; // a scene service's car: outlives the shop's screen
};

} // namespace game::Customization
