#pragma once
// A small value handle to a tween owned by the TweenManager. Copies refer to the same tween; a handle
// stays safe after its tween has ended (every call then does nothing and IsActive() is false).
// A default-constructed handle refers to no tween.
//
// Timing: a tween created in frame F first advances in frame F+1 (or once its delay has passed), where
// it captures its start value; its due step writes the end value exactly, then OnComplete runs once.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine::tween {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart); // -1: endless (never completes)
    Tween& SetUpdate(bool unscaled);                               // true: ignores the time scale
    Tween& OnComplete(std::function<void()> action);
    Tween& OnUpdate(std::function<void()> action);
    // Checked before every step: once it returns false the tween is killed without completion.
    Tween& SetTarget(std::function<bool()> isAlive);
    Tween& SetId(uint64_t id);
    Tween& Pause();
    Tween& Play();

    // Without completion: stays where it is, no completion action. With: jumps to the end value and
    // runs the completion action. Killing a sequence kills its parts.
    void Kill(bool complete = false);

    bool IsValid() const { return bool(_core); }
    bool IsActive() const { return _core && _core->IsActive(); }
    bool IsComplete() const { return _core && _core->complete; }
    bool IsPlaying() const { return IsActive() && !_core->paused; }
    bool HasStarted() const { return _core && _core->started; }

    detail::TweenCore* Core() const { return _core.get(); }
    const std::shared_ptr<detail::TweenCore>& SharedCore() const { return _core; }

protected:
    std::shared_ptr<detail::TweenCore> _core;
};

} // namespace engine::tween
