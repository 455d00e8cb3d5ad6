#pragma once
// Scales a centred card down as a whole (never up) so it stays inside its parent's rectangle with a
// margin, offset included: a card drawn for a phone held upright still fits a wide window or a phone
// on its side. Checked every late frame; the scale changes only when the parent's size does.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game::UI {

class FitInParent : public engine::scene::Component {
public:
    static constexpr float DefaultMargin = 24;

    void SetMargin(float margin) { _margin = margin; }
    float Scale() const { return _scale; }

    void LateUpdate() override;

    // The scale at which a card of `size`, placed `offset` from the middle of an `available` area, fits
    // inside it `margin` from its edges (1 when it already fits; 1 for a degenerate area).
    static float ScaleToFit(engine::Vec2 size, engine::Vec2 offset, engine::Vec2 available, float margin);

private:
    float _margin = DefaultMargin;
    float _scale = 1;
    engine::Vec2 _fittedFor{-1, -1};
};

} // namespace game::UI
