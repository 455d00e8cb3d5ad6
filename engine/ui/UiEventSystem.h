#pragma once
// Routes pointers (touches, the mouse as touch 0, and simulated pointers) to the UI, per pointer id:
//  - down goes to the topmost raycast target under the pointer and bubbles up to the nearest object with
//    a down handler (or, when there is none, a click handler): that object is the pointer's pressed object;
//  - drags and the up go to the pressed object, wherever the pointer is by then (outside the window too);
//    when the pressed object takes no drags, they go to the nearest drag handler above the hit;
//  - a click goes to the pressed object when the up happens over it or one of its descendants.
// Raycast targets are the active, enabled graphics with raycastTarget set whose rectangle holds the point,
// inside their masks, under no canvas group that lets raycasts through. Alpha plays no part.
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <map>
#include <vector>

namespace engine::scene {
class GameObject;
}

namespace engine::input {
class Input;
}

namespace engine::ui {

class Button;
class Canvas;

class UiEventSystem {
public:
    enum class PointerAction { Down, Move, Up, Cancel };
    static constexpr int SimulatedPointerId = -1;

    using CanvasList = std::function<std::vector<Canvas*>()>;
    // `roots` gives the root canvases in drawing order; `layout` runs before pointers are routed so that
    // rectangles are current (the UI system passes both).
    UiEventSystem(CanvasList roots, std::function<void()> layout = {});

    // Routes this frame's touches of `input`.
    void Process(const input::Input& input);
    // The same routing for a pointer the caller drives (tests, the headless self-play).
    void SimulatePointer(int pointerId, PointerAction action, Vec2 position);
    // Presses and releases a pointer at the centre of the button's rectangle, through the routing (so a
    // covered, hidden or non-interactable button does not click). True when the button's OnClick fired.
    bool SimulateClick(Button& button);

    // The topmost raycast target at a screen point, or nullptr.
    scene::GameObject* Raycast(Vec2 screen) const;
    scene::GameObject* PressedObject(int pointerId) const;
    bool IsPointerDown(int pointerId) const { return _pointers.count(pointerId) > 0; }

private:
    struct Pointer {
        scene::Handle<scene::GameObject> pressed, drag;
        Vec2 pressPosition{0, 0}, last{0, 0};
    };
    void Down(int id, Vec2 p);
    void Move(int id, Vec2 p);
    void Up(int id, Vec2 p, bool allowClick);

    CanvasList _roots;
    std::function<void()> _layout;
    std::map<int, Pointer> _pointers;
};

} // namespace engine::ui
