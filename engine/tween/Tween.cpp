/*
 * Forwards handle calls to the shared core, mostly by writing settings that the core or its
 * manager reads at the next step. An empty handle is accepted throughout, and setters return the
 * handle for chaining. Kill is the call that can run user actions at once.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/SequenceCore.h"

namespace engine::tween {

Tween& Tween::SetEase(Ease ease) {
    if (_core)
        _core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_core)
        _core->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (_core) {
        // Stores endless as -1 and turns 0 into a single loop, so 0 never reaches the core from
        // here.
        _core->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        _core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (_core)
        _core->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    // An ended tween has its actions released; storing a new one would keep its captures alive as
    // long as a handle exists.
    if (_core && _core->IsActive())
        _core->onComplete = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    if (_core && _core->IsActive())
        _core->onUpdate = std::move(action);
    return *this;
}

Tween& Tween::SetTarget(std::function<bool()> isAlive) {
    if (_core && _core->IsActive())
        _core->isAlive = std::move(isAlive);
    return *this;
}

Tween& Tween::SetId(uint64_t id) {
    if (_core) {
        _core->id = id;
        _core->hasId = true;
    }
    return *this;
}

Tween& Tween::Pause() {
    if (_core)
        _core->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (_core)
        _core->paused = false;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_core || !_core->IsActive())
        return;
    if (complete)
        _core->CompleteNow();
    else
        _core->killed = true;
    // Comes after CompleteNow, because killed parts ignore Goto and could no longer be moved to
    // their end values.
    if (auto* seq = dynamic_cast<detail::SequenceCore*>(_core.get()))
        seq->KillParts();
}

} // namespace engine::tween
