/*
 * Moves one page of cards sideways and keeps handles to those cards. ContainerMover calls
 * MoveHorizontal on all its pages at once and relies on the callback to learn when the slide is
 * over.
 */
#include "game/Customization/Shop/MovableUIContainer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/Customization/Shop/SkinUI.h"

namespace game::Customization {

void MovableUIContainer::SetParent(engine::scene::Transform& parent) {
    _parent = &parent.GetGameObject();
}

// Falls back to the page's own transform when no parent was set or the one set is gone, so the
// result is never null.
engine::scene::Transform* MovableUIContainer::Parent() const {
    auto* parent = _parent.Get();
    return parent ? &parent->GetTransform() : &GetTransform();
}

engine::ui::RectTransform* MovableUIContainer::RectTransform() const {
    return GetGameObject().GetComponent<engine::ui::RectTransform>();
}

void MovableUIContainer::Init(const std::vector<SkinUI*>& skinUis) {
    _skinUIs.assign(skinUis.begin(), skinUis.end());
}

void MovableUIContainer::MoveHorizontal(bool isRight, float offsetX, std::function<void()> onMoved,
                                        float moveTime) {
    engine::ui::RectTransform* rect = RectTransform();
    auto* tweens = GetWorld().Systems().Get<engine::tween::TweenManager>();
    if (!rect || !tweens) {
        // The callback runs even when nothing can move, since ContainerMover stays locked until it
        // comes.
        if (onMoved)
            onMoved();
        return;
    }
    const float from = rect->AnchoredPosition().x;
    const float to = from + (isRight ? offsetX : -offsetX);
    // The tween's functions hold a handle, not the raw pointer, so a page destroyed in mid-slide
    // is skipped: the getter then returns the starting x and the setter does nothing.
    engine::scene::Handle<engine::ui::RectTransform> page(rect);
    _move.Kill(true);
    _move = tweens->To(
        [page, from] {
            auto* p = page.Get();
            return p ? p->AnchoredPosition().x : from;
        },
        [page](const float& x) {
            if (auto* p = page.Get())
                p->SetAnchoredPosition({x, p->AnchoredPosition().y});
        },
        to, moveTime);
    _move.OnComplete(std::move(onMoved));
}

} // namespace game::Customization
