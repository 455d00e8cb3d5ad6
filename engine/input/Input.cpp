/*
 * Turns queued key and pointer events into one steady input state per frame. The Queue methods
 * only append; Update polls the backends, clears the previous frame's edges, applies the queue and
 * then moves the two key axes. A key or finger goes down or up at most once per frame, and its
 * further events wait, so a press and release that arrive together are seen in separate frames.
 * Stick values and the mouse position skip the queue and are stored at once.
 */
#include "engine/input/Input.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/input/IInputBackend.h"

#include <algorithm>
#include <cmath>

namespace engine::input {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "?";
}

namespace {
bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
// An ended or canceled touch stays listed until the next Update, so readers get one frame to see
// it.
bool IsOver(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}
} // namespace

Input::~Input() {
    Detach();
}

void Input::Attach(FrameLoop& loop) {
    // Dropping the old hook first keeps a second Attach from running Update twice a frame. The
    // hook passes unscaled time, so time scaling does not change how fast the axes move.
    Detach();
    _loop = &loop;
    _hook = loop.Add(
        FramePhase::Input, [this] { Update(_loop->GetTime().UnscaledDeltaTime()); }, FrameOrder::InputUpdate,
        "input");
}

void Input::Detach() {
    // The callback reads _loop, so the hook goes before the pointer is cleared.
    _hook.Reset();
    _loop = nullptr;
}

void Input::AddBackend(IInputBackend* backend) {
    // A backend listed twice would be polled twice a frame. The pointer is not owned, so a backend
    // has to be removed before it is destroyed.
    if (backend && std::find(_backends.begin(), _backends.end(), backend) == _backends.end())
        _backends.push_back(backend);
}

void Input::RemoveBackend(IInputBackend* backend) {
    _backends.erase(std::remove(_backends.begin(), _backends.end(), backend), _backends.end());
}

void Input::QueueKey(Key key, bool down) {
    // Releases are accepted even while disabled, or a held key could never come up. ApplyKey uses
    // the code as an index, so invalid keys have to stop here.
    if (Valid(key) && (_enabled || !down))
        _queue.push_back({down ? EventType::KeyDown : EventType::KeyUp, int(key), {}});
}
void Input::QueuePointerDown(int fingerId, Vec2 p) {
    if (_enabled)
        _queue.push_back({EventType::PointerDown, fingerId, p});
}
void Input::QueuePointerMove(int fingerId, Vec2 p) {
    if (_enabled)
        _queue.push_back({EventType::PointerMove, fingerId, p});
}
void Input::QueuePointerUp(int fingerId, Vec2 p) {
    // Queued even while disabled, so that a touch already down can still end; ApplyPointer ignores
    // fingers it does not know.
    _queue.push_back({EventType::PointerUp, fingerId, p});
}
void Input::QueuePointerCancel(int fingerId) {
    _queue.push_back({EventType::PointerCancel, fingerId, {}});
}

void Input::SetMousePosition(Vec2 position) {
    _mousePosition = position;
    _mousePresent = true;
}

void Input::SetEnabled(bool enabled) {
    // The releases are only queued, so held keys and touches change at the next Update, not during
    // this call.
    if (_enabled && !enabled)
        ReleaseAll();
    _enabled = enabled;
}

void Input::SetStick(int slot, Vec2 value, bool connected) {
    // A disconnect passes even while disabled, since it only sets the slot to zero.
    if (slot < 0 || slot >= GamepadSlots || (!_enabled && connected))
        return;
    // NaN and infinity become 0, and 1.5 becomes 1.
    auto finite = [](float v) { return std::isfinite(v) ? math::Clamp(v, -1, 1) : 0.0f; };
    _sticks[size_t(slot)] = connected ? Vec2{finite(value.x), finite(value.y)} : Vec2{0, 0};
}

void Input::ReleaseAll() {
    for (int k = 0; k < KeyCount; ++k)
        if (_held[size_t(k)])
            QueueKey(Key(k), false);
    // Touches are canceled rather than ended, so the release does not look like a lifted finger.
    for (const Touch& t : _touches)
        if (!IsOver(t.phase))
            QueuePointerCancel(t.fingerId);
    _sticks.fill(Vec2{0, 0});
}

// The pointer refers into _touches and is good only until a touch is added or erased.
Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : _touches)
        if (t.fingerId == fingerId)
            return &t;
    return nullptr;
}

// True means the event is used up, false that Update must carry it to the next frame.
bool Input::ApplyKey(const Event& e, std::vector<int>& changed) {
    size_t k = size_t(e.code);
    bool down = e.type == EventType::KeyDown;
    if (_held[k] == down)
        return true; // key repeat or an unmatched release: nothing changes
    // Down, up, down of one key in a single batch plays out as down in this frame, up in the next
    // and down in the third.
    if (Contains(changed, e.code))
        return false; // second transition of this key in one frame: next frame
    changed.push_back(e.code);
    // _held lasts until the opposite event, while _down and _up mark this frame's change and are
    // cleared by the next Update.
    _held[k] = down;
    (down ? _down : _up)[k] = true;
    return true;
}

bool Input::ApplyPointer(const Event& e, std::vector<int>& changed) {
    Touch* t = FindTouch(e.code);
    switch (e.type) {
    case EventType::PointerDown:
        if (t && IsOver(t->phase))
            return false; // a new press of a finger that lifted this frame
        if (t) {
            t->position = e.position; // already down: a move
            return true;
        }
        // _touches and _frameStart share indices, so entries are added and erased in both
        // together.
        _touches.push_back({e.code, e.position, {0, 0}, TouchPhase::Began});
        _frameStart.push_back(e.position);
        changed.push_back(e.code);
        return true;
    case EventType::PointerMove:
        // Moves without an active touch are used up with no effect.
        if (t && !IsOver(t->phase))
            t->position = e.position;
        return true;
    case EventType::PointerUp:
    case EventType::PointerCancel:
        if (!t || IsOver(t->phase))
            return true;
        if (t->phase == TouchPhase::Began && Contains(changed, e.code))
            return false; // began this frame: it ends in the next one
        t->phase = e.type == EventType::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        // A cancel event carries no position, so the touch keeps its last one.
        if (e.type == EventType::PointerUp)
            t->position = e.position;
        return true;
    default:
        return true;
    }
}

void Input::Update(float dt) {
    // Polling walks a copy, so a Poll may add or remove backends without upsetting the loop.
    // Events it queues are applied in this same Update.
    for (IInputBackend* b : std::vector<IInputBackend*>(_backends))
        b->Poll(*this);

    _down.reset();
    _up.reset();
    // Going backwards, an erase shifts only entries already visited.
    for (size_t i = _touches.size(); i-- > 0;)
        if (IsOver(_touches[i].phase)) {
            _touches.erase(_touches.begin() + long(i));
            _frameStart.erase(_frameStart.begin() + long(i));
        }
    for (size_t i = 0; i < _touches.size(); ++i) {
        _touches[i].phase = TouchPhase::Stationary;
        _frameStart[i] = _touches[i].position;
    }

    // Apply the queue in order; an event that would make a second transition of its key or finger this
    // frame is carried, and so is everything after it for the same key or finger (order kept).
    std::vector<Event> carried;
    std::vector<int> carriedKeys, carriedFingers, changedKeys, changedFingers;
    for (const Event& e : _queue) {
        bool isKey = e.type == EventType::KeyDown || e.type == EventType::KeyUp;
        // Key codes and finger ids are both plain ints, so key 1 and finger 1 need separate sets
        // or one would hold back the other.
        auto& carriedSet = isKey ? carriedKeys : carriedFingers;
        bool applied = !Contains(carriedSet, e.code) &&
                       (isKey ? ApplyKey(e, changedKeys) : ApplyPointer(e, changedFingers));
        if (!applied) {
            carried.push_back(e);
            if (!Contains(carriedSet, e.code))
                carriedSet.push_back(e.code);
        }
    }
    _queue = std::move(carried);

    for (size_t i = 0; i < _touches.size(); ++i) {
        Touch& t = _touches[i];
        // Several moves in a frame add up: from x 10 through 14 to 20 gives a delta of 10. A new
        // touch reports zero even if it moved in its first frame.
        t.deltaPosition = t.phase == TouchPhase::Began ? Vec2{0, 0} : t.position - _frameStart[i];
        if (t.phase == TouchPhase::Stationary && (t.deltaPosition.x != 0 || t.deltaPosition.y != 0))
            t.phase = TouchPhase::Moved;
    }

    // Written this way so that NaN, which fails every comparison, also becomes 0.
    if (!(dt >= 0))
        dt = 0;
    UpdateAxis(_horizontal, Held(Key::D) || Held(Key::RightArrow), Held(Key::A) || Held(Key::LeftArrow), dt);
    UpdateAxis(_vertical, Held(Key::W) || Held(Key::UpArrow), Held(Key::S) || Held(Key::DownArrow), dt);
}

void Input::UpdateAxis(AxisState& axis, bool positive, bool negative, float dt) {
    // Opposite keys held together give 0, so the axis falls back at the gravity rate.
    float target = float(positive) - float(negative);
    if (target != 0) {
        // With value -0.5 and target 1 the product is negative, so the value drops to 0 and then
        // climbs; at sensitivity 3 and dt 0.1 it ends the frame at 0.3.
        if (axis.value * target < 0)
            axis.value = 0; // pressing toward the other side snaps through zero first
        axis.value = math::MoveTowards(axis.value, target, _axis.sensitivity * dt);
    } else {
        axis.value = math::MoveTowards(axis.value, 0, _axis.gravity * dt);
    }
}

float Input::StickValue(int component) const {
    float best = 0;
    for (const Vec2& s : _sticks) {
        float v = component == 0 ? s.x : s.y;
        // Values below the dead zone are dropped and the rest are not rescaled: with a zone of
        // 0.2, 0.1 gives 0 and 0.25 stays 0.25. Among slots the strongest wins, so 0.3 and -0.6
        // give -0.6.
        if (std::fabs(v) < _axis.deadZone)
            v = 0;
        if (std::fabs(v) > std::fabs(best))
            best = v;
    }
    return best;
}

// The index is a place in the current list, not a finger id, and may shift when an earlier touch
// is erased.
Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        log::Warning("Input.GetTouch: index {0} out of range (touch count {1})", index, TouchCount());
        return {};
    }
    return _touches[size_t(index)];
}

namespace {
float Larger(float a, float b) {
    // Compares strength but keeps the sign: 0.4 and -0.7 give -0.7. On a tie the first argument,
    // the key value, wins.
    return std::fabs(b) > std::fabs(a) ? b : a;
}
} // namespace

float Input::GetAxis(std::string_view name) const {
    // Update keeps moving the axes while modal is set, so a key still held afterwards gives its
    // current value without a new ramp.
    if (_modal)
        return 0;
    if (name == "Horizontal")
        return Larger(_horizontal.value, StickValue(0));
    if (name == "Vertical")
        return Larger(_vertical.value, StickValue(1));
    // Each unknown name is remembered, so a caller asking every frame gets one warning.
    if (std::find(_unknownAxes.begin(), _unknownAxes.end(), name) == _unknownAxes.end()) {
        _unknownAxes.emplace_back(name);
        log::Warning("Input.GetAxis: unknown axis \"{0}\"", std::string(name));
    }
    return 0;
}

float Input::GetAxisRaw(std::string_view name) const {
    if (_modal)
        return 0;
    auto keys = [this](Key p1, Key p2, Key n1, Key n2) {
        // Keys give exactly -1, 0 or 1 without smoothing, and opposite keys cancel out.
        return float(GetKey(p1) || GetKey(p2)) - float(GetKey(n1) || GetKey(n2));
    };
    if (name == "Horizontal")
        return Larger(keys(Key::D, Key::RightArrow, Key::A, Key::LeftArrow), StickValue(0));
    if (name == "Vertical")
        return Larger(keys(Key::W, Key::UpArrow, Key::S, Key::DownArrow), StickValue(1));
    // Other names go through GetAxis for its single warning and the 0 result.
    return GetAxis(name);
}

} // namespace engine::input
