#pragma once
// One page of a shop tab: a rectangle holding up to six cards, slid sideways with its neighbours.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine::scene {
class Transform;
}
namespace engine::ui {
class RectTransform;
}

namespace game::Customization {

class SkinUI;

class MovableUIContainer : public engine::scene::Component {
public:
    // Scene data: the transform the page's cards are made under.
    void SetParent(engine::scene::Transform& parent);
    engine::scene::Transform* Parent() const;
    engine::ui::RectTransform* RectTransform() const;

    void Init(const std::vector<SkinUI*>& skinUis);
    const std::vector<engine::scene::Handle<SkinUI>>& SkinUIs() const { return _skinUIs; }

    // Tweens the page's horizontal position by +offsetX (isRight) or -offsetX over moveTime s, then onMoved.
    void MoveHorizontal(bool isRight, float offsetX, std::function<void()> onMoved, float moveTime);

    bool IsMain = false;

    void OnDestroy() override { _move.Kill(); }

private:
    engine::scene::Handle<engine::scene::GameObject> _parent;
    std::vector<engine::scene::Handle<SkinUI>> _skinUIs;
    engine::tween::Tween _move;
};

} // namespace game::Customization
