/*
 * Drives the UI from the frame loop: one hook feeds touches to the event system, the other builds
 * the draw list. Both can reach Layout, which goes through the root canvases and redoes only those
 * whose tree version or screen state differs from the last pass. Canvases are held through
 * handles, so destroyed ones are pruned instead of having to unregister. The event system gets its
 * canvases and its layout through callbacks that capture this object, so it must not be used after
 * the system is gone.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/TouchTarget.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

void LayOut(scene::GameObject& object, const Canvas& canvas) {
    // safe area first (it sets the anchors), then the own position, then the children's layout groups
    SafeArea* safe = nullptr;
    RectTransform* rect = nullptr;
    std::vector<LayoutGroup*> groups;
    // Components are sorted out first and acted on afterwards, because their order on the object
    // need not match the order the work has to follow. With several enabled safe areas the last
    // one found is used.
    for (UiBehaviour* b : object.GetComponents<UiBehaviour>()) {
        switch (b->UiKind()) {
        case UiBehaviour::Kind::SafeArea:
            safe = b->Enabled() ? static_cast<SafeArea*>(b) : safe;
            break;
        case UiBehaviour::Kind::RectTransform:
            rect = static_cast<RectTransform*>(b);
            break;
        case UiBehaviour::Kind::LayoutGroup:
            if (b->Enabled())
                groups.push_back(static_cast<LayoutGroup*>(b));
            break;
        default:
            break;
        }
    }
    if (safe)
        safe->Apply(canvas);
    if (rect)
        rect->ApplyAnchoredPosition();
    // Inactive objects still get their anchored position; only their layout groups are held back.
    if (object.ActiveInHierarchy())
        for (LayoutGroup* g : groups)
            g->SetLayout();
    // Children come last, because their placement builds on this object's rectangle, which is
    // settled only now.
    scene::Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        LayOut(t.GetChild(i)->GetGameObject(), canvas);
}

render::UiScissor ScissorOf(const UiItem& item) {
    render::UiScissor s;
    if (!item.clipped)
        return s;
    s.enabled = true;
    // The clip is rounded outwards so that partly covered pixels stay visible: 10.4 to 20.2
    // becomes x 10 with width 21 - 10 = 11. An inverted clip ends up with size 0.
    s.x = int(std::floor(item.clip.x));
    s.y = int(std::floor(item.clip.y));
    s.width = std::max(0, int(std::ceil(item.clip.XMax())) - s.x);
    s.height = std::max(0, int(std::ceil(item.clip.YMax())) - s.y);
    return s;
}

} // namespace

// The two lambdas only capture this here and run later, so it does not matter that _events is
// constructed before the canvas list and the screen fields they read.
UiSystem::UiSystem(scene::World& world, input::Input* input)
    : _world(world), _input(input), _events([this] { return RootCanvases(); }, [this] { Layout(); }) {
    _world.Systems().Set(this);
    for (Canvas* c : _world.FindObjectsOfType<Canvas>(true)) // canvases made before the system
        Register(*c);
}

UiSystem::~UiSystem() {
    Detach();
    // The slot is cleared only while it still points here, so a system that has since taken it
    // over stays registered.
    if (_world.Systems().Get<UiSystem>() == this)
        _world.Systems().Set<UiSystem>(nullptr);
}

void UiSystem::Register(Canvas& canvas) {
    // Dead handles are pruned on each registration, and a canvas that is already listed is not
    // added twice.
    std::erase_if(_canvases, [](const scene::Handle<Canvas>& h) { return !h; });
    for (auto& h : _canvases)
        if (h.Get() == &canvas)
            return;
    _canvases.emplace_back(canvas);
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> all;
    for (const auto& h : _canvases)
        if (Canvas* c = h.Get())
            all.push_back(c);
    return UiTraversal::RootCanvases(all);
}

void UiSystem::Attach(FrameLoop& loop) {
    // Dropping the earlier hooks first makes a second Attach replace them instead of running
    // everything twice.
    Detach();
    _loop = &loop;
    _hooks[0] = loop.Add(
        FramePhase::Input,
        [this] {
            if (_input)
                _events.Process(*_input);
        },
        FrameOrder::UiPointerEvents, "ui pointer events");
    _hooks[1] = loop.Add(
        FramePhase::Render,
        [this] {
            if (_drawing)
                BuildDrawList();
        },
        FrameOrder::UiDrawList, "ui draw list");
}

void UiSystem::Detach() {
    for (FrameHook& h : _hooks)
        h.Reset();
    _loop = nullptr;
}

void UiSystem::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        _width = width;
        _height = height;
    }
}

void UiSystem::SetSafeArea(float left, float top, float right, float bottom) {
    float v[4] = {left, top, right, bottom};
    for (int i = 0; i < 4; ++i)
        _insets[i] = v[i];
    _safeAreaSet = true;
}

void UiSystem::SetDpi(float dpi) {
    // NaN is unequal to itself, so storing it would make the Screen comparison in Layout report a
    // change on every pass.
    _dpi = dpi > 0 && std::isfinite(dpi) ? dpi : TouchTarget::ReferenceDpi;
}

bool UiSystem::LoadDefaultFont(const std::string& path) {
    std::string error;
    auto font = Font::Load(path, error);
    if (!font) {
        log::Error("UI: {0}", error);
        return false;
    }
    // The current font is replaced only on success; a failed load leaves it in use.
    _font = std::move(font);
    return true;
}

void UiSystem::Layout() {
    Screen screen{_width, _height, {_insets[0], _insets[1], _insets[2], _insets[3]}, _safeAreaSet, _dpi};
    // _laidScreen starts with width 0 while _width is always positive, so the first pass counts as
    // a change.
    bool screenChanged = !(screen == _laidScreen);
    _laidScreen = screen;
    std::erase_if(_laidOut, [](const LaidOut& l) { return !l.canvas; });
    for (Canvas* canvas : RootCanvases()) {
        auto seen = std::find_if(_laidOut.begin(), _laidOut.end(),
                                 [canvas](const LaidOut& l) { return l.canvas.Get() == canvas; });
        // the number before the pass: a change the pass itself makes (a group placing a new child) is
        // looked at once more in the next one, which then finds everything in place
        uint64_t tree = canvas->GetTransform().TreeVersion();
        if (!screenChanged && seen != _laidOut.end() && seen->tree == tree)
            continue;
        if (seen == _laidOut.end())
            seen = _laidOut.insert(_laidOut.end(), LaidOut{scene::Handle<Canvas>(*canvas), tree});
        // If the version is 7 at the start and a group raises it to 8, 7 is stored and the next
        // pass runs again; when that one changes nothing it stores 8, and the pass after it skips
        // the canvas.
        seen->tree = tree;
        ++_canvasLayouts;
        canvas->SetScreenSize(_width, _height);
        if (_safeAreaSet)
            canvas->SetSafeArea(_insets[0], _insets[1], _insets[2], _insets[3]);
        canvas->SetDpi(_dpi);
        // Apply comes after the canvas has its screen size, insets and dpi, and before the walk,
        // which hands the canvas to the safe areas.
        canvas->Apply();
        LayOut(canvas->GetGameObject(), *canvas);
    }
}

// The list is a member that each call clears and refills, so a reference kept from an earlier call
// shows the new content.
const render::UiDrawList& UiSystem::BuildDrawList() {
    // Layout has to come first, because Collect takes the mask clips from world rectangles.
    Layout();
    _drawList.Clear();
    UiMeshBuilder builder(_drawList);
    for (const UiItem& item : UiTraversal::Collect(RootCanvases())) {
        if (item.group.alpha <= 0)
            continue; // invisible, though still a raycast target
        GraphicContext context{item.group.alpha, ScissorOf(item), _font.get()};
        item.graphic->Populate(builder, context);
    }
    return _drawList;
}

int UiSystem::CheckTouchTargets() const {
    int small = 0;
    // Used only for the message; the test itself is IsLargeEnough, which allows a hundredth of a
    // pixel less.
    float minimum = TouchTarget::MinimumPixels(_dpi);
    for (Button* b : _world.FindObjectsOfType<Button>()) {
        RectTransform* rt = b->GetGameObject().GetComponent<RectTransform>();
        if (!b->IsActiveAndEnabled() || !rt || TouchTarget::IsLargeEnough(*rt, _dpi))
            continue;
        Rect r = rt->WorldRect();
        log::Warning(
            "UI: button {0} is {1}x{2} px on screen, under the 48 dp touch target ({3} px at {4} dpi)",
            b->GetGameObject().Name(), std::lround(r.width), std::lround(r.height), std::lround(minimum),
            _dpi);
        ++small;
    }
    return small;
}

} // namespace engine::ui
