/*
 * Evaluates a keyframed curve by finding the two keys around a time and blending them with cubic
 * Hermite weights. The lookup is a binary search, so it relies on the key order that the
 * constructor's sort and AddKey's insertion both maintain. Linear and Constant build two-key
 * curves through that same constructor.
 */
#include "engine/assets/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine::assets {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    // Searching for the first later key places a new key after existing ones of equal time.
    auto pos = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                                [](float t, const Keyframe& k) { return t < k.time; });
    _keys.insert(pos, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty())
        return 0.0f;
    if (std::isnan(time) || time <= _keys.front().time)
        return _keys.front().value;
    // With both ends handled, the search below has a key on each side, so `next` and `next - 1`
    // are valid.
    if (time >= _keys.back().time)
        return _keys.back().value;
    // first key strictly after `time`; the segment is [k0, k1)
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0)
        return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent))
        return k0.value;
    // Tangents are slopes per unit time while s runs from 0 to 1, hence the factor dt below.
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace engine::assets
