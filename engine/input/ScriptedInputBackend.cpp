/*
 * Feeds Input from code instead of a device: the press, touch and stick calls pass straight to it,
 * and Poll runs the actions that At scheduled for the current frame, which make those same calls.
 */
#include "engine/input/ScriptedInputBackend.h"

#include "engine/input/Input.h"

namespace engine::input {

ScriptedInputBackend::ScriptedInputBackend(Input& input) : _input(input) {
    _input.AddBackend(this);
}
ScriptedInputBackend::~ScriptedInputBackend() {
    _input.RemoveBackend(this);
}

void ScriptedInputBackend::PressKey(Key key) {
    _input.QueueKey(key, true);
}
void ScriptedInputBackend::ReleaseKey(Key key) {
    _input.QueueKey(key, false);
}
void ScriptedInputBackend::TouchDown(int id, Vec2 p) {
    _input.QueuePointerDown(id, p);
}
void ScriptedInputBackend::TouchMove(int id, Vec2 p) {
    _input.QueuePointerMove(id, p);
}
void ScriptedInputBackend::TouchUp(int id, Vec2 p) {
    _input.QueuePointerUp(id, p);
}
void ScriptedInputBackend::Tap(int id, Vec2 p) {
    TouchDown(id, p);
    TouchUp(id, p);
}
void ScriptedInputBackend::SetStick(Vec2 value, int slot) {
    _input.SetStick(slot, value);
}

void ScriptedInputBackend::At(int frame, std::function<void(ScriptedInputBackend&)> action) {
    _script.push_back({frame, std::move(action)});
}

void ScriptedInputBackend::Poll(Input&) {
    // index loop: an action may schedule more actions
    for (size_t i = 0; i < _script.size(); ++i)
        if (_script[i].frame == _frame && _script[i].action) {
            // Copied first, because an action that calls At can reallocate _script and destroy the
            // function while it runs.
            auto action = _script[i].action;
            action(*this);
        }
    // Erasing before the frame number rises also drops entries scheduled for a frame already past,
    // which could never match again.
    std::erase_if(_script, [this](const Scheduled& s) { return s.frame <= _frame; });
    ++_frame;
}

} // namespace engine::input
