#pragma once
// Each frame: a linear volume variable into a mixer parameter in decibels (-80 for silence).
#include <memory>
#include <string>

#include "engine/animation/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "framework/core/events/FloatReference.h"

namespace ZorvStudio {

class AudioVolumeSetter : public engine::Behaviour {
public:
    static constexpr float kSilentDecibels = -80.0f;

    std::shared_ptr<engine::AudioMixer> mixer;
    std::string parameterName;
    FloatReference variable;

    static float ToDecibels(float volume);
    void Update() override;
};

}  // namespace ZorvStudio
