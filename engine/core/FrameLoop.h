#pragma once
// The one place that fixes the order of a frame. Every engine module hooks its work into a phase;
// the Application (or a test) calls RunFrame once per frame.
//
//   1. Input              input read; focus changes and quit requests noted
//   2. per owed fixed step (0.02 s each, as many as the accumulated scaled time asks):
//        FixedUpdate      component fixed updates (vehicle forces)
//        PhysicsStep      the physics world advances one step
//        PhysicsReports   trigger and collision reports delivered
//   3. Update             component updates
//      Tick               container Tick (registration order)
//      EveryFrame         every-frame streams
//      Tweens             tween updates (creation order)
//      Timers             due one-shot timers and intervals
//      Routines           resumed coroutine routines
//   4. LateUpdate         component late updates
//      LateTick           container LateTick
//      EveryLateFrame     every-late-frame streams
//      CameraFollow       virtual camera follow and blends
//   5. Render
//   6. EndOfFrame         objects destroyed this frame are freed
#include "engine/core/Time.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

enum class FramePhase : int {
    Input,
    FixedUpdate,
    PhysicsStep,
    PhysicsReports,
    Update,
    Tick,
    EveryFrame,
    Tweens,
    Timers,
    Routines,
    LateUpdate,
    LateTick,
    EveryLateFrame,
    CameraFollow,
    Render,
    EndOfFrame,
    Count
};

const char* FramePhaseName(FramePhase phase);

class FrameLoop {
public:
    using Hook = std::function<void()>;
    using HookId = uint64_t;

    explicit FrameLoop(Time& time) : _time(time) {}

    // Hooks of one phase run in ascending `order`, then in the order they were added.
    HookId Add(FramePhase phase, Hook hook, int order = 0);
    void Remove(HookId id);

    // Runs one whole frame of `realFrameTime` seconds.
    void RunFrame(double realFrameTime);
    void RunPhase(FramePhase phase);

    Time& GetTime() { return _time; }
    FramePhase CurrentPhase() const { return _current; }

private:
    struct Entry {
        HookId id;
        int order;
        Hook hook;
    };
    Time& _time;
    std::array<std::vector<Entry>, size_t(FramePhase::Count)> _hooks;
    HookId _nextId = 1;
    FramePhase _current = FramePhase::EndOfFrame;
};

} // namespace engine
