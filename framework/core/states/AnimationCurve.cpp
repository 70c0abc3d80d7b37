/*
 * Builds curves as key lists sorted by time and evaluates them segment by segment. The constructor
 * sorts and AddKey keeps that order, because Evaluate finds its segment by binary search and would
 * pick wrong neighbours in an unsorted list. The factories differ only in the slopes they give
 * their two keys, while SmoothTangents overwrites the slopes of all keys.
 */
#include "framework/core/states/AnimationCurve.h"

#include <algorithm>

namespace ZorvStudio {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, so keys sharing a time keep the order given; inside the curve, Evaluate at that time
    // starts from the last of them.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    float span = timeEnd - timeStart;
    // Two keys at one time have no gradient, so the slope is 0 instead of a division by zero; 2 to
    // 6 over times 0 to 8 gives 0.5.
    float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

void AnimationCurve::AddKey(float time, float value) {
    auto it = std::lower_bound(_keys.begin(), _keys.end(), time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != _keys.end() && it->time == time) {
        it->value = value;
        return;
    }
    _keys.insert(it, Keyframe{time, value, 0.0f, 0.0f});
}

void AnimationCurve::SmoothTangents() {
    auto gradient = [this](size_t a, size_t b) {
        float dt = _keys[b].time - _keys[a].time;
        return dt != 0.0f ? (_keys[b].value - _keys[a].value) / dt : 0.0f;
    };
    const size_t n = _keys.size();
    for (size_t i = 0; i < n; ++i) {
        float slope = 0.0f;
        if (n > 1) {
            if (i == 0)
                slope = gradient(0, 1);
            else if (i == n - 1)
                slope = gradient(n - 2, n - 1);
            else
                slope = 0.5f * (gradient(i - 1, i) + gradient(i, i + 1));
        }
        _keys[i].inTangent = _keys[i].outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The returns above leave time strictly between the first and last key, so next is neither
    // begin() nor end() and next - 1 is valid.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // Slopes are per unit of time while t runs from 0 to 1, hence the factor span. Keys (0, 0) and
    // (2, 10) with flat slopes at time 0.5 give t 0.25, h01 0.15625 and the value 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace ZorvStudio
