#include "engine/core/FrameLoop.h"

#include <algorithm>

namespace engine {

const char* FramePhaseName(FramePhase phase) {
    static const char* names[] = {"Input",          "FixedUpdate",  "PhysicsStep", "PhysicsReports",
                                  "Update",         "Tick",         "EveryFrame",  "Tweens",
                                  "Timers",         "Routines",     "LateUpdate",  "LateTick",
                                  "EveryLateFrame", "CameraFollow", "Render",      "EndOfFrame"};
    int i = int(phase);
    return i >= 0 && i < int(FramePhase::Count) ? names[i] : "?";
}

FrameLoop::HookId FrameLoop::Add(FramePhase phase, Hook hook, int order) {
    auto& list = _hooks[size_t(phase)];
    HookId id = _nextId++;
    auto pos =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const Entry& e) { return o < e.order; });
    list.insert(pos, Entry{id, order, std::move(hook)});
    return id;
}

void FrameLoop::Remove(HookId id) {
    for (auto& list : _hooks) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; });
        if (it != list.end()) {
            it->hook = nullptr; // removal during a run of the same phase stays safe
            list.erase(it);
            return;
        }
    }
}

void FrameLoop::RunPhase(FramePhase phase) {
    _current = phase;
    // copy so that hooks may add or remove hooks while the phase runs
    auto list = _hooks[size_t(phase)];
    for (auto& e : list)
        if (e.hook)
            e.hook();
}

void FrameLoop::RunFrame(double realFrameTime) {
    int steps = _time.BeginFrame(realFrameTime);
    RunPhase(FramePhase::Input);
    for (int i = 0; i < steps; ++i) {
        _time.BeginFixedStep();
        RunPhase(FramePhase::FixedUpdate);
        RunPhase(FramePhase::PhysicsStep);
        RunPhase(FramePhase::PhysicsReports);
        _time.EndFixedStep();
    }
    for (auto p :
         {FramePhase::Update, FramePhase::Tick, FramePhase::EveryFrame, FramePhase::Tweens,
          FramePhase::Timers, FramePhase::Routines, FramePhase::LateUpdate, FramePhase::LateTick,
          FramePhase::EveryLateFrame, FramePhase::CameraFollow, FramePhase::Render, FramePhase::EndOfFrame})
        RunPhase(p);
}

} // namespace engine
