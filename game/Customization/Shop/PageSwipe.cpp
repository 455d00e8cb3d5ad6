/*
 * Turns a sideways drag into one page step on whichever tab's pager the controller reports as
 * open.
 */
#include "game/Customization/Shop/PageSwipe.h"

#include "game/Customization/Shop/ContainerMover.h"
#include "game/Customization/Shop/SkinUiViewController.h"

#include <cmath>

namespace game::Customization {

void PageSwipe::SetController(SkinUiViewController& controller) {
    _controller = &controller;
}

void PageSwipe::OnDrag(const engine::ui::PointerEventData& data) {
    // The press position identifies the press: while it stays the same, _stepped holds back
    // further steps. Pressed at x 300, a drag to 250 does nothing; at 235 dx is -65 and the next
    // page comes, once.
    if (data.pressPosition != _press) { // a new press
        _press = data.pressPosition;
        _stepped = false;
    }
    const float dx = data.position.x - data.pressPosition.x;
    SkinUiViewController* controller = _controller.Get();
    if (_stepped || std::abs(dx) < SwipePixels || !controller)
        return;
    _stepped = true;
    if (ContainerMover* mover = controller->Mover(controller->IsWheelsMenuOpened())) {
        if (dx < 0)
            mover->MoveLeft();
        else
            mover->MoveRight();
    }
}

} // namespace game::Customization
