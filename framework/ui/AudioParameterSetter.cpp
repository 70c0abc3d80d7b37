/*
 * Reads the variable anew on each update, so a change needs no notification to reach the mixer.
 */
#include "framework/ui/AudioParameterSetter.h"

#include <algorithm>

namespace ZorvStudio {

float AudioParameterSetter::Normalized(float value, float min, float max) {
    // Equal bounds would divide by zero. Otherwise 5 between 0 and 20 gives 0.25, and 25 is
    // clamped to 1.
    if (min == max) return 0.0f;
    return std::clamp((value - min) / (max - min), 0.0f, 1.0f);
}

void AudioParameterSetter::Update() {
    if (!mixer) return;
    mixer->SetFloat(parameterName, curve.Evaluate(Normalized(variable, min, max)));
}

}  // namespace ZorvStudio
