#pragma once
// Swiping the shop's page row pages it too: a drag that has gone SwipePixels sideways since the finger (or
// the mouse) went down steps the open tab's pager once (to the left: the next page; to the right: the
// previous one), as the arrows do; one step per press.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace game::Customization {

class SkinUiViewController;

class PageSwipe : public engine::scene::Component, public engine::ui::IDragHandler {
public:
    static constexpr float SwipePixels = 60;

    void SetController(SkinUiViewController& controller);
    void OnDrag(const engine::ui::PointerEventData& data) override;

private:
    engine::scene::Handle<SkinUiViewController> _controller;
    engine::Vec2 _press{-1, -1};
    bool _stepped = false;
};

} // namespace game::Customization
