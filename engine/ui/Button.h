#pragma once
// A clickable element. It clicks when a pointer goes down on it and comes up over it (or one of its
// descendants), and only while its object is active, the component enabled, it is interactable and no
// canvas group above it is non-interactable. Its target graphic (by default the Graphic on the same
// object) is tinted for the pressed and the disabled look.
#include "engine/core/Color.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Button : public scene::Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v);
    // Active, enabled, interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;

    rx::Subject<void>& OnClick() { return _onClick; }

    void SetTargetGraphic(Graphic* graphic);
    Graphic* TargetGraphic() const { return _target.Get(); }
    void SetColors(const ColorBlock& colors) { _colors = colors; }
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    void Awake() override;
    void LateUpdate() override { UpdateTint(); }
    void OnDisable() override;

private:
    void UpdateTint();

    bool _interactable = true;
    bool _pressed = false;
    rx::Subject<void> _onClick;
    scene::Handle<Graphic> _target;
    ColorBlock _colors;
};

} // namespace engine::ui
