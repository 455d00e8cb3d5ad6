#pragma once
// Input for tests and the headless self-play: press keys and touch points now (they apply at the next input
// phase) or schedule them for a given frame of this backend (frame 0 = its first poll).
#include "engine/core/Math.h"
#include "engine/input/IInputBackend.h"
#include "engine/input/Key.h"

#include <functional>
#include <vector>

namespace engine::input {

class ScriptedInputBackend : public IInputBackend {
public:
    explicit ScriptedInputBackend(Input& input);
    ~ScriptedInputBackend() override;
    ScriptedInputBackend(const ScriptedInputBackend&) = delete;
    ScriptedInputBackend& operator=(const ScriptedInputBackend&) = delete;

    void PressKey(Key key);
    void ReleaseKey(Key key);
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId, Vec2 position);
    // Down and up at once: Began in the next frame, Ended in the one after.
    void Tap(int fingerId, Vec2 position);
    void SetStick(Vec2 value, int slot = 0);

    // Runs `action` at the start of this backend's poll number `frame` (0-based).
    void At(int frame, std::function<void(ScriptedInputBackend&)> action);
    int Frame() const { return _frame; }

    void Poll(Input& input) override;

private:
    struct Scheduled {
        int frame;
        std::function<void(ScriptedInputBackend&)> action;
    };
    Input& _input;
    std::vector<Scheduled> _script;
    int _frame = 0;
};

} // namespace engine::input
