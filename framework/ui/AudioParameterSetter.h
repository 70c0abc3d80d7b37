#pragma once
// Each frame: the variable's place between min and max, through the curve, into a mixer parameter.
#include <memory>
#include <string>

#include "engine/animation/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "framework/core/events/FloatReference.h"
#include "framework/core/states/AnimationCurve.h"

namespace ZorvStudio {

class AudioParameterSetter : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioMixer> mixer;
    std::string parameterName;
    AnimationCurve curve;
    FloatReference variable;
    FloatReference min;
    FloatReference max;

    // (value - min) / (max - min) clamped to 0..1; 0 when min equals max.
    static float Normalized(float value, float min, float max);
    void Update() override;
};

}  // namespace ZorvStudio
