/*
 * Drives a camera shake from a countdown timer. ShakeCamera stores the starting gains and sets the
 * timer, and Update scales those stored gains down each frame until it runs out. Both reach the
 * noise stage through the camera that RegisterInstance looked up, so that call has to come first.
 */
#include "game/state/managers/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace Game::Scripts::Managers {

void CameraShake::RegisterInstance() {
    Singleton::RegisterInstance();
    if (gameObject()->destroyRequested()) return;
    _virtualCamera = gameObject()->GetComponent<engine::VirtualCamera>();
}

engine::NoisePerlin* CameraShake::Noise(std::string_view caller) const {
    engine::VirtualCamera* cam = _virtualCamera.Get();
    engine::NoisePerlin* noise = cam ? cam->noise() : nullptr;
    if (!noise)
        engine::Log::Error(engine::StrCat("CameraShake.", caller, ": the virtual camera on ", gameObject()->name(),
                                          " has no noise stage; add one. No shake."));
    return noise;
}

void CameraShake::ShakeCamera(float frequency, float intensity, float time) {
    engine::NoisePerlin* noise = Noise("ShakeCamera");
    if (!noise) return;
    if (time <= 0.0f) {
        // The decay runs only while the timer is above 0, so such a shake would never end.
        noise->amplitudeGain = 0.0f;
        noise->frequencyGain = 0.0f;
        _shakeTimer = _shakeTimerTotal = 0.0f;
        return;
    }
    noise->amplitudeGain = intensity;
    noise->frequencyGain = frequency;
    _startingIntensity = intensity;
    _startingFrequency = frequency;
    // A new shake replaces a running one. The total is above 0 here, which Update needs because it
    // divides by it.
    _shakeTimer = _shakeTimerTotal = time;
}

void CameraShake::Update() {
    if (_shakeTimer <= 0.0f) return;
    engine::NoisePerlin* noise = Noise("Update");
    if (!noise) {
        // Ending the shake here keeps the error from being logged again every frame.
        _shakeTimer = 0.0f;
        return;
    }
    _shakeTimer -= engine::Time::deltaTime();
    // With a total of 2 and 0.5 left, t is 0.75 and the gains are a quarter of their start. The
    // last step can take the timer below 0; the clamp then holds t at 1, so the gains end at
    // exactly 0.
    const float t = engine::Mathf::Clamp01(1.0f - _shakeTimer / _shakeTimerTotal);
    noise->amplitudeGain = _startingIntensity * (1.0f - t);
    noise->frequencyGain = _startingFrequency * (1.0f - t);
}

}  // namespace Game::Scripts::Managers
