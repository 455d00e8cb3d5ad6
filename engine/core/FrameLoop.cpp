/*
 * Keeps a sorted list of hooks for each phase and runs the phases in a fixed sequence every frame.
 * Add returns a FrameHook that stands for the registration; resetting it, or assigning another to
 * it, takes the hook out again through Remove. Ids are unique across phases, so Remove needs no
 * phase.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>

namespace engine {

const char* FramePhaseName(FramePhase phase) {
    // Indexed by the phase's number, so the names must stay in the enum's order.
    static const char* names[] = {"Input",          "FixedUpdate", "PhysicsStep", "PhysicsReports",
                                  "Update",         "Tick",        "EveryFrame",  "Tweens",
                                  "Timers",         "Routines",    "LateUpdate",  "LateTick",
                                  "EveryLateFrame", "Render",      "EndOfFrame"};
    int i = int(phase);
    return i >= 0 && i < int(FramePhase::Count) ? names[i] : "?";
}

FrameHook& FrameHook::operator=(FrameHook&& o) noexcept {
    if (this != &o) {
        Reset();
        _loop = std::move(o._loop);
        _id = o._id;
        o._id = 0;
    }
    return *this;
}

void FrameHook::Reset() {
    // _loop is a weak pointer, so a hook can outlive its loop: lock then gives null and there is
    // nothing to remove.
    if (_id != 0)
        if (auto loop = _loop.lock())
            (*loop)->Remove(_id);
    _loop.reset();
    _id = 0;
}

FrameHook FrameLoop::Add(FramePhase phase, Hook hook, int order, const char* name) {
    auto& list = _hooks[size_t(phase)];
    uint64_t id = _nextId++;
    // Equal orders run in the order they were added: adding 10 to 0, 10, 20 puts it between 10 and
    // 20.
    auto pos =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const Entry& e) { return o < e.order; });
    list.insert(pos, Entry{id, order, name ? name : "", std::make_shared<Slot>(Slot{std::move(hook)})});
    return FrameHook(_self, id);
}

std::vector<const char*> FrameLoop::HookNames(FramePhase phase) const {
    std::vector<const char*> names;
    for (const Entry& e : _hooks[size_t(phase)])
        names.push_back(e.name);
    return names;
}

void FrameLoop::Remove(uint64_t id) {
    for (auto& list : _hooks) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; });
        if (it != list.end()) {
            it->slot->removed = true; // a run of its phase under way skips it from now on
            list.erase(it);
            return;
        }
    }
}

void FrameLoop::RunPhase(FramePhase phase) {
    _current = phase;
    // a copy, so that hooks may add or remove hooks while the phase runs
    auto list = _hooks[size_t(phase)];
    // The copied entries share their slots with _hooks, so a hook that removes itself keeps its
    // callable alive until this run ends. One added now waits for the phase's next run.
    for (auto& e : list)
        if (!e.slot->removed)
            e.slot->hook();
}

void FrameLoop::RunFrame(double realFrameTime) {
    int steps = _time.BeginFrame(realFrameTime);
    RunPhase(FramePhase::Input);
    // A frame of 2 steps runs these three phases twice, in order; one of 0 steps skips them, while
    // the phases below still run once.
    for (int i = 0; i < steps; ++i) {
        _time.BeginFixedStep();
        RunPhase(FramePhase::FixedUpdate);
        RunPhase(FramePhase::PhysicsStep);
        RunPhase(FramePhase::PhysicsReports);
        _time.EndFixedStep();
    }
    for (auto p : {FramePhase::Update, FramePhase::Tick, FramePhase::EveryFrame, FramePhase::Tweens,
                   FramePhase::Timers, FramePhase::Routines, FramePhase::LateUpdate, FramePhase::LateTick,
                   FramePhase::EveryLateFrame, FramePhase::Render, FramePhase::EndOfFrame})
        RunPhase(p);
}

} // namespace engine
