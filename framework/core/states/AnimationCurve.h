#pragma once
// A designer curve: keys with in and out slopes, evaluated as cubic Hermite segments, so slopes
// equal to the segment's gradient give straight lines and zero slopes an ease in and out. Before
// the first key and after the last the curve holds the end values.
#include <vector>

namespace ZorvStudio {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // Inserts in time order (a key at an existing time replaces it) with flat slopes.
    void AddKey(float time, float value);
    // Slopes from the neighbouring keys: the gradient to the next key at the ends, the mean of both
    // gradients inside.
    void SmoothTangents();
    // 0 without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace ZorvStudio
