/*
 * Turns touches and simulated pointers into handler calls on scene objects. Each route runs the
 * layout callback first, then feeds Down, Move and Up, which share one map entry per pointer id:
 * Down hit-tests and creates it, Move advances its last position, and Up erases it before telling
 * any handler. The entry holds handles rather than raw pointers, so an object destroyed between
 * two events is skipped. Hit testing walks the same item list that drawing uses, in reverse.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {

namespace {

template <class I>
std::vector<I*> HandlersOn(const scene::GameObject& object) {
    std::vector<I*> out;
    for (I* h : object.GetComponents<I>())
        if (auto* c = dynamic_cast<scene::Component*>(h); c && c->IsActiveAndEnabled())
            out.push_back(h);
    return out;
}

// The object itself or its nearest ancestor with an active handler of kind I.
template <class I>
scene::GameObject* FindHandler(scene::GameObject* from) {
    // An object whose handlers are all inactive does not stop the climb.
    for (scene::Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent())
        if (!HandlersOn<I>(t->GetGameObject()).empty())
            return &t->GetGameObject();
    return nullptr;
}

// Calls every active handler of kind I on the object (a handler may destroy things: the list is taken
// first and each handler is re-checked before its call).
template <class I, class F>
void Send(scene::GameObject* object, F&& call) {
    if (!object || object->IsDestroyed())
        return;
    for (I* h : HandlersOn<I>(*object))
        if (auto* c = dynamic_cast<scene::Component*>(h); c && !c->IsDestroyed() && c->IsActiveAndEnabled())
            call(*h);
}

} // namespace

UiEventSystem::UiEventSystem(CanvasList roots, std::function<void()> layout)
    : _roots(std::move(roots)), _layout(std::move(layout)) {}

scene::GameObject* UiEventSystem::Raycast(Vec2 p) const {
    if (!_roots)
        return nullptr;
    std::vector<UiItem> items = UiTraversal::Collect(_roots());
    // Collect lists items in drawing order, so walking backwards meets the topmost one first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->RaycastTarget() || !it->group.blocksRaycasts)
            continue;
        if (it->clipped && !it->clip.Contains(p))
            continue;
        RectTransform* rt = it->graphic->GetRectTransform();
        if (rt && rt->ContainsScreenPoint(p))
            return &it->graphic->GetGameObject();
    }
    return nullptr;
}

scene::GameObject* UiEventSystem::PressedObject(int id) const {
    auto it = _pointers.find(id);
    return it == _pointers.end() ? nullptr : it->second.pressed.Get();
}

void UiEventSystem::Down(int id, Vec2 p) {
    if (_pointers.count(id))
        Up(id, p, false); // a lost up: release the old press first
    scene::GameObject* hit = Raycast(p);
    scene::GameObject* down = FindHandler<IPointerDownHandler>(hit);
    Pointer& ptr = _pointers[id];
    ptr.pressPosition = ptr.last = p;
    // A down handler wins even when a click handler sits nearer to the hit. With neither, pressed
    // is null but the entry still exists, so IsPointerDown is true for a press on empty space.
    ptr.pressed = down ? down : FindHandler<IPointerClickHandler>(hit);
    // drags go to the pressed object; when it takes no drags, to the nearest object above the hit that does
    scene::GameObject* pressed = ptr.pressed.Get();
    ptr.drag =
        pressed && !HandlersOn<IDragHandler>(*pressed).empty() ? pressed : FindHandler<IDragHandler>(hit);
    PointerEventData data{id, p, {0, 0}, p};
    // Sent last, once the entry is filled in, so a handler that asks for PressedObject already
    // sees this press.
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiEventSystem::Move(int id, Vec2 p) {
    auto it = _pointers.find(id);
    if (it == _pointers.end())
        return;
    Vec2 delta = p - it->second.last;
    if (delta == Vec2{0, 0})
        return;
    // Stored before the send, so each delta counts from the previous event: a press at (10, 10)
    // moved to (14, 10) and then (15, 12) reports (4, 0) and (1, 2).
    it->second.last = p;
    PointerEventData data{id, p, delta, it->second.pressPosition};
    Send<IDragHandler>(it->second.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void UiEventSystem::Up(int id, Vec2 p, bool allowClick) {
    auto it = _pointers.find(id);
    if (it == _pointers.end())
        return;
    // The entry is copied and erased before any handler runs, so a handler that starts a new press
    // with the same id cannot disturb this release.
    Pointer ptr = it->second;
    _pointers.erase(it);
    PointerEventData data{id, p, p - ptr.last, ptr.pressPosition};
    Send<IPointerUpHandler>(ptr.pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Read from the handle again, because an up handler may have destroyed the object.
    scene::GameObject* pressed = ptr.pressed.Get();
    if (!allowClick || !pressed)
        return;
    // A fresh hit test, made after the up handlers, decides the click; the object hit at press
    // time does not matter here.
    scene::GameObject* over = Raycast(p);
    if (over && over->GetTransform().IsChildOf(pressed->GetTransform()))
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void UiEventSystem::SimulatePointer(int id, PointerAction action, Vec2 p) {
    if (_layout)
        _layout();
    switch (action) {
    case PointerAction::Down:
        Down(id, p);
        break;
    case PointerAction::Move:
        Move(id, p);
        break;
    case PointerAction::Up:
        // The last stretch of movement goes out as a drag before the release, which leaves the up
        // event with a zero delta.
        Move(id, p);
        Up(id, p, true);
        break;
    case PointerAction::Cancel:
        Up(id, p, false);
        break;
    }
}

bool UiEventSystem::SimulateClick(Button& button) {
    if (_layout)
        _layout();
    RectTransform* rt = button.GetGameObject().GetComponent<RectTransform>();
    if (!rt)
        return false;
    auto c = rt->WorldCorners();
    // The midpoint of two opposite corners is the centre even when the rectangle is rotated.
    Vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    bool clicked = false;
    // a button destroyed by its own click stays in memory until the end of the frame, so the
    // subscription can still be released here
    auto subscription = button.OnClick().Subscribe([&] { clicked = true; });
    Down(SimulatedPointerId, centre);
    Up(SimulatedPointerId, centre, true);
    return clicked;
}

void UiEventSystem::Process(const input::Input& input) {
    bool anything = false;
    for (const input::Touch& t : input.Touches())
        anything = anything || t.phase != input::TouchPhase::Stationary;
    if (!anything)
        return; // no layout pass for a frame without pointer news
    if (_layout)
        _layout();
    for (const input::Touch& t : input.Touches()) {
        switch (t.phase) {
        case input::TouchPhase::Began:
            Down(t.fingerId, t.position);
            break;
        case input::TouchPhase::Moved:
            Move(t.fingerId, t.position);
            break;
        case input::TouchPhase::Ended:
            Move(t.fingerId, t.position);
            Up(t.fingerId, t.position, true);
            break;
        case input::TouchPhase::Canceled:
            Up(t.fingerId, t.position, false);
            break;
        case input::TouchPhase::Stationary:
            break;
        }
    }
}

} // namespace engine::ui
