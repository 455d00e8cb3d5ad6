/*
 * Converts a position on the tween's time line into a loop number and a progress for the
 * subclass's Apply. The delay comes first, then OnStart runs once, and reaching the last loop's
 * end goes through Finish, which is shared with CompleteNow. Positions may also go backwards,
 * since a sequence can play its parts in reverse.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

namespace engine::tween::detail {

void TweenCore::Goto(double position) {
    if (killed)
        return;
    if (position < delay) { // still waiting for the delay
        _lastPosition = position;
        return;
    }
    if (!started) {
        started = true;
        OnStart();
        if (killed)
            return;
    }
    const double d = Duration();
    const double local = position - delay;
    if (loops >= 0 && local >= d * (loops < 1 ? 1 : loops)) {
        // A tween moved back from its end passes this test when it returns there: the end value is
        // written again, but Finish does not repeat the completion action.
        if (complete && _lastPosition >= position)
            return; // already at the end: nothing changes
        _lastPosition = position;
        Finish();
        return;
    }
    _lastPosition = position;
    if (d <= 0) { // endless loops of nothing: sit at the end
        Apply(1.0, 0);
    } else {
        double loopsDone = std::floor(local / d);
        double frac = local / d - loopsDone;
        int64_t loop = int64_t(loopsDone);
        // With d = 2 and local = 3.5, loopsDone is 1 and frac 0.75; a yoyo runs loop 1 backward
        // and applies 0.25.
        bool backward = loopType == LoopType::Yoyo && (loop % 2) == 1;
        Apply(backward ? 1.0 - frac : frac, loop);
    }
    if (onUpdate && !killed)
        onUpdate();
}

void TweenCore::Finish() {
    int n = loops < 1 ? 1 : loops;
    // a yoyo with an even number of loops ends where it began
    bool endsAtStart = loopType == LoopType::Yoyo && n % 2 == 0;
    Apply(endsAtStart ? 0.0 : 1.0, n - 1);
    if (killed)
        return;
    if (onUpdate)
        onUpdate();
    if (!complete && !killed) {
        complete = true;
        if (onComplete)
            onComplete();
    }
}

void TweenCore::CompleteNow() {
    if (killed || complete)
        return;
    if (!started) {
        started = true;
        OnStart();
    }
    // For an endless tween this is the end of one loop, since Finish counts it as one too.
    _lastPosition = FiniteDuration();
    Finish();
}

void TweenCore::Rewind() {
    // started stays set, so OnStart does not run again and the captured start values remain.
    complete = false;
    _lastPosition = -std::numeric_limits<double>::infinity();
    OnRewind();
}

void TweenCore::Release() {
    onComplete = nullptr;
    onUpdate = nullptr;
    isAlive = nullptr;
}

} // namespace engine::tween::detail
