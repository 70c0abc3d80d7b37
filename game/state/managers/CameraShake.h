#pragma once
// Shakes the virtual camera on its own object through its noise stage; both gains fall
// linearly to 0 over the shake's time on the scaled clock, so a paused game holds the shake.
#include <string_view>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "framework/core/events/Singleton.h"

namespace Game::Scripts::Managers {

class CameraShake : public ZorvStudio::Singleton<CameraShake> {
public:
    static constexpr std::string_view kObjectName = "CameraShake";

    void RegisterInstance() override;
    // A time of 0 or less ends the shake at once (both gains 0).
    void ShakeCamera(float frequency, float intensity, float time);
    void Update() override;

    float shakeTimer() const { return _shakeTimer; }

private:
    engine::NoisePerlin* Noise(std::string_view caller) const;

    engine::Ref<engine::VirtualCamera> _virtualCamera;
    float _shakeTimer = 0.0f;
    float _shakeTimerTotal = 0.0f;
    float _startingIntensity = 0.0f;
    float _startingFrequency = 0.0f;
};

}  // namespace Game::Scripts::Managers
