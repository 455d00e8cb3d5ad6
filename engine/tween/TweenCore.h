#pragma once
// Internal state of one tween or sequence, owned by the TweenManager and shared with its handles.
// Everything here is driven by a position on the tween's own time line (seconds since it was first
// advanced, delay included): the manager feeds accumulated frame time, a sequence feeds its own clock.
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace engine::tween {

enum class LoopType { Restart, Yoyo };

namespace detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // --- settings ---
    Ease ease = Ease::OutQuad;
    double delay = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    bool hasId = false;
    uint64_t id = 0;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<bool()> isAlive;

    // --- state ---
    int64_t createdFrame = 0;
    double elapsed = 0;   // accumulated frame time (top-level tweens)
    bool started = false; // start value captured
    bool complete = false;
    bool killed = false;
    bool nested = false; // part of a sequence: the sequence drives it, not the manager

    // One loop, without the delay.
    virtual double Duration() const = 0;
    // Delay plus all loops; endless loops count once inside a sequence.
    double FiniteDuration() const { return delay + Duration() * (loops < 1 ? 1 : loops); }

    bool IsActive() const { return !killed && !complete; }
    bool TargetGone() const { return isAlive && !isAlive(); }

    // Moves to `position` and writes the value there; at or past the end writes the end value exactly,
    // then runs the completion action once.
    void Goto(double position);
    // Jumps to the end (Kill with completion).
    void CompleteNow();
    // Back to "not reached" for a sequence's restart loop (start values stay captured).
    void Rewind();
    // Drops what the tween holds of the outside world once it is finished.
    virtual void Release();

protected:
    virtual void OnStart() = 0;
    // t in 0..1 within loop `loop`; t == 1 must write the end value exactly.
    virtual void Apply(double t, int64_t loop) = 0;
    virtual void OnRewind() {}

    double Eased(double t) const { return Evaluate(ease, t); }

private:
    void Finish();
    double _lastPosition = -std::numeric_limits<double>::infinity();
};

} // namespace detail
} // namespace engine::tween
