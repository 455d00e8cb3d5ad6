#pragma once
// A time line of parts: tweens at start times and callbacks. The sequence's own ease bends its whole
// time line (linear keeps the parts' eases). Parts capture their start values when the time line first
// reaches them; moving forward runs parts in start order, moving back (yoyo) in reverse order, so the
// part earliest on the time line has the last word. A restart loop plays to the end, rewinds every part
// to its start, then plays on from the beginning.
#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace engine::tween::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() = default;

    void Insert(double at, std::shared_ptr<TweenCore> tween);
    void InsertCallback(double at, std::function<void()> callback);
    double AppendTime() const { return _duration; }
    void AddInterval(double seconds);

    double Duration() const override { return _duration; }
    void Release() override;
    void KillParts();

protected:
    void OnStart() override;
    void Apply(double t, int64_t loop) override;
    void OnRewind() override;

private:
    struct Part {
        double start;
        double length;
        std::shared_ptr<TweenCore> tween; // empty for a callback
        std::function<void()> callback;
        double lastLocal = -1; // -1: not reached
    };
    void Forward(double to);
    void Backward(double to);
    void ResetParts();

    std::vector<Part> _parts;
    double _duration = 0;
    double _position = -1; // -1: nothing reached yet
    int64_t _loop = 0;
};

} // namespace engine::tween::detail
