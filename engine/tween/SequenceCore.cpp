/*
 * Plays a time line by moving one position over parts sorted by start time. Apply turns the eased
 * progress into that position, and the forward or backward walk then gives each affected part its
 * own local time through Goto. A part's lastLocal records where it was last sent, which avoids
 * repeated steps and marks parts not reached yet.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine::tween::detail {

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
    if (at < 0)
        at = 0;
    // Measured once, here: a delay or loop count set on the part later changes neither its length
    // nor the sequence's end.
    double length = tween->FiniteDuration();
    tween->nested = true;
    _parts.push_back(Part{at, length, std::move(tween), nullptr});
    _duration = std::max(_duration, at + length);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (at < 0)
        at = 0;
    _parts.push_back(Part{at, 0, nullptr, std::move(callback)});
    _duration = std::max(_duration, at);
}

void SequenceCore::AddInterval(double seconds) {
    if (seconds > 0)
        _duration += seconds;
}

void SequenceCore::OnStart() {
    // Stable, so parts with equal start times keep the order in which they were added.
    std::stable_sort(_parts.begin(), _parts.end(),
                     [](const Part& a, const Part& b) { return a.start < b.start; });
}

void SequenceCore::Apply(double t, int64_t loop) {
    double position = ease == Ease::Linear ? t * _duration : Eased(t) * _duration;
    // Pins the position to the exact end, so rounding in the ease can't leave the last part short.
    if (t >= 1.0)
        position = _duration;
    if (loop != _loop) {
        if (loopType == LoopType::Restart) {
            Forward(_duration);
            Backward(0);
            ResetParts();
        }
        // A yoyo skips the replay above: its progress turns round at the loop border, so the
        // position just moves back.
        _loop = loop;
    }
    if (position >= _position)
        Forward(position);
    else
        Backward(position);
}

void SequenceCore::Forward(double to) {
    double from = _position;
    _position = to;
    for (size_t i = 0; i < _parts.size() && !killed; ++i) {
        Part& p = _parts[i];
        if (to < p.start)
            continue;
        if (!p.tween) {
            // Fires only when the position crosses the start going forward. From -1 to 0 a
            // callback at 0 fires; after a yoyo's return to exactly 0 it does not fire again.
            if (from < p.start && p.callback)
                p.callback();
            continue;
        }
        // A part at 2 with length 3 gets 1 when to is 3, and 3 from to = 5 on, where the next test
        // skips it.
        double local = std::min(to - p.start, p.length);
        if (local == p.lastLocal || p.tween->killed)
            continue;
        if (p.tween->TargetGone()) {
            p.tween->killed = true;
            continue;
        }
        p.lastLocal = local;
        p.tween->Goto(local);
    }
}

void SequenceCore::Backward(double to) {
    _position = to;
    for (size_t i = _parts.size(); i-- > 0 && !killed;) {
        Part& p = _parts[i];
        if (!p.tween || p.lastLocal < 0 || p.tween->killed)
            continue;
        // A position before the part gives 0, so the part is sent to its own start once and then
        // left alone.
        double local = std::clamp(to - p.start, 0.0, p.length);
        if (local == p.lastLocal)
            continue;
        p.lastLocal = local;
        p.tween->Goto(local);
    }
}

void SequenceCore::ResetParts() {
    // Below 0, so that callbacks at time 0 fire again in the next loop.
    _position = -1;
    for (Part& p : _parts) {
        p.lastLocal = -1;
        if (p.tween)
            p.tween->Rewind();
    }
}

void SequenceCore::OnRewind() {
    _loop = 0;
    ResetParts();
}

void SequenceCore::KillParts() {
    for (Part& p : _parts)
        if (p.tween) {
            p.tween->killed = true;
            // The killed flag of a nested sequence does not reach its own parts, hence the
            // recursion.
            if (auto* s = dynamic_cast<SequenceCore*>(p.tween.get()))
                s->KillParts();
        }
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (Part& p : _parts)
        if (p.tween)
            p.tween->Release();
    _parts.clear();
}

} // namespace engine::tween::detail
