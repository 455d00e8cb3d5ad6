#pragma once
// A response curve from data: keys of (time, value, in tangent, out tangent), cubic Hermite between two
// keys, the first or last key's value outside them. An empty curve evaluates to 0 (whoever requires a
// curve reports it as missing). A non-finite tangent on either side of a segment makes it a step (the
// segment keeps its left key's value), so data that asks for a hold gets one instead of NaN.
//
// JSON form: {"Keys":[{"Time":0,"Value":0,"InTangent":0,"OutTangent":1}, ...]}
#include <vector>

namespace engine::assets {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope arriving at the key (value per unit time)
    float outTangent = 0; // slope leaving the key
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys); // sorted by time (stable for equal times)

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;
    void AddKey(const Keyframe& key); // keeps the keys sorted
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

} // namespace engine::assets
